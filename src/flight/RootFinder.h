#pragma once

#include <cmath>
#include <limits>
#include <optional>

namespace ballistics {

// A root of f between a and b, where f(a) and f(b) lie on either side of zero, by Brent's
// method: inverse quadratic interpolation and the secant where they make progress, bisection
// where they would not, so the bracket always shrinks. Ends where |f| <= valueTolerance or the
// bracket is as narrow as the numbers allow. f returns nothing where it cannot be worked out;
// the search then gives nothing too.
template <class Function>
std::optional<double> brentRoot(Function f, double a, double b, double fa, double fb,
                                double valueTolerance, int maxEvaluations = 200) {
    if (std::abs(fa) <= valueTolerance) return a;
    if (std::abs(fb) <= valueTolerance) return b;
    if ((fa > 0) == (fb > 0)) return std::nullopt;
    double c = b, fc = fb;
    double d = b - a, e = d;
    constexpr double epsilon = std::numeric_limits<double>::epsilon();
    for (int evaluation = 0; evaluation < maxEvaluations; ++evaluation) {
        if ((fb > 0) == (fc > 0)) {
            c = a;
            fc = fa;
            d = e = b - a;
        }
        if (std::abs(fc) < std::abs(fb)) {
            a = b; b = c; c = a;
            fa = fb; fb = fc; fc = fa;
        }
        const double tolerance = 2 * epsilon * std::abs(b);
        const double half = (c - b) / 2;
        if (std::abs(fb) <= valueTolerance) return b;
        if (std::abs(half) <= tolerance) return b;
        if (std::abs(e) >= tolerance && std::abs(fa) > std::abs(fb)) {
            const double s = fb / fa;
            double p = 0;
            double q = 0;
            if (a == c) {
                p = 2 * half * s;
                q = 1 - s;
            } else {
                const double qa = fa / fc;
                const double r = fb / fc;
                p = s * (2 * half * qa * (qa - r) - (b - a) * (r - 1));
                q = (qa - 1) * (r - 1) * (s - 1);
            }
            if (p > 0) q = -q; else p = -p;
            if (2 * p < std::min(3 * half * q - std::abs(tolerance * q), std::abs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = half;
                e = d;
            }
        } else {
            d = half;
            e = d;
        }
        a = b;
        fa = fb;
        b += std::abs(d) > tolerance ? d : std::copysign(tolerance, half);
        const std::optional<double> value = f(b);
        if (!value) return std::nullopt;
        fb = *value;
    }
    return std::nullopt;
}

}  // namespace ballistics

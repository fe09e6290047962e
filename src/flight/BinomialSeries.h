#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace ballistics {

/// (1 + x)^p as the sum of its binomial series to x^15, for |x| up to reach(): where the terms
/// left out are below 1e-18, so that the sum is as close to the power as pow's own result.
class BinomialSeries {
public:
    explicit BinomialSeries(double exponent) {
        double term = 1;
        for (std::size_t k = 0; k < terms; ++k) {
            coefficients_[k] = term;
            term *= (exponent - static_cast<double>(k)) / static_cast<double>(k + 1);
        }
        // |c16| x^16 at most 1e-18, and x at most 1/16 (2^-64 already at |c16| 1).
        const double firstLeftOut = std::abs(term);
        const double reachOfTerms = std::pow(1e-18 / firstLeftOut, 1.0 / terms);
        reach_ = firstLeftOut == 0 ? 1.0 / 16 : std::min(1.0 / 16, reachOfTerms);
    }
    double reach() const { return reach_; }

    // Estrin's scheme: pairs, then pairs of pairs, so that the sum waits on five products and
    // sums, not on fifteen.
    [[gnu::always_inline]] double at(double x) const {
        const auto& c = coefficients_;
        const double x2 = x * x;
        const double x4 = x2 * x2;
        const double x8 = x4 * x4;
        const double p01 = c[0] + c[1] * x, p23 = c[2] + c[3] * x, p45 = c[4] + c[5] * x,
                     p67 = c[6] + c[7] * x, p89 = c[8] + c[9] * x, p1011 = c[10] + c[11] * x,
                     p1213 = c[12] + c[13] * x, p1415 = c[14] + c[15] * x;
        const double q0 = p01 + p23 * x2, q1 = p45 + p67 * x2, q2 = p89 + p1011 * x2,
                     q3 = p1213 + p1415 * x2;
        return (q0 + q1 * x4) + (q2 + q3 * x4) * x8;
    }

private:
    static constexpr std::size_t terms = 16;
    std::array<double, terms> coefficients_{};
    double reach_ = 0;
};

}  // namespace ballistics

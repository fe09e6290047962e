#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <span>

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

// One value of a function searched for its root.
struct Sample {
    double x = 0;
    double fx = 0;
};

// Two samples on either side of zero, lo.x < hi.x.
struct Bracket {
    Sample lo, hi;
};

// The samples a search has taken, the newest last: the last few, as many as an interpolation
// through them uses.
class RecentSamples {
public:
    static constexpr std::size_t kept = 3;
    void take(Sample sample) {
        if (count_ == kept) {
            for (std::size_t i = 1; i < kept; ++i) samples_[i - 1] = samples_[i];
            --count_;
        }
        samples_[count_++] = sample;
    }
    std::span<const Sample> all() const { return {samples_.data(), count_}; }
    const Sample& newest() const { return samples_[count_ - 1]; }
    const Sample& beforeNewest() const { return samples_[count_ > 1 ? count_ - 2 : 0]; }

private:
    std::array<Sample, kept> samples_{};
    std::size_t count_ = 0;
};

// Where a search by interpolation ended: at its root, or where it gave up, with its last
// samples and the bracket it found, if any, for a safer search to go on from.
struct InterpolationEnd {
    std::optional<double> root;
    bool evaluationFailed = false;
    RecentSamples samples;
    std::optional<Bracket> bracket;
};

// A root of f by interpolation from two samples or more: the next argument is the root that
// `through` finds for the recent samples (the secant through the last two, or a curve through
// more that fits f better). It ends at an argument where f is 0, or where the bracket it has
// found is as narrow as Brent's method leaves it: a step shorter than that is taken that long,
// into the bracket, so that it can close. It gives up, for the caller to go on by bracketing and
// Brent's method, when a step would leave the bracket (or [lowest, highest] before there is
// one), lands no nearer zero than the sample it started from, or the steps run out. Where f is
// as smooth as the interpolation takes it to be, this closes in on the root in fewer values of
// f than Brent's method, which must first bracket it.
template <class Function, class Through>
InterpolationEnd interpolatedRoot(Function f, std::span<const Sample> start, Through through,
                                  double lowest, double highest, int maxSteps = 12) {
    constexpr double epsilon = std::numeric_limits<double>::epsilon();
    InterpolationEnd end;
    const auto take = [&](Sample sample) {
        if (end.bracket) {
            Sample& sameSide = (sample.fx > 0) == (end.bracket->lo.fx > 0) ? end.bracket->lo
                                                                          : end.bracket->hi;
            sameSide = sample;
        } else if (end.samples.all().size() > 0 && sample.fx != 0 &&
                   (sample.fx > 0) != (end.samples.newest().fx > 0) &&
                   end.samples.newest().fx != 0) {
            const Sample& newest = end.samples.newest();
            end.bracket = sample.x < newest.x ? Bracket{sample, newest} : Bracket{newest, sample};
        }
        end.samples.take(sample);
    };
    for (const Sample& sample : start) take(sample);
    double lastStep = std::numeric_limits<double>::infinity();
    double stepBeforeLast = lastStep;
    for (int step = 0; step < maxSteps; ++step) {
        const Sample newest = end.samples.newest();
        if (newest.fx == 0) {
            end.root = newest.x;
            return end;
        }
        if (end.bracket) {
            const Bracket& b = *end.bracket;
            const Sample& best = std::abs(b.lo.fx) < std::abs(b.hi.fx) ? b.lo : b.hi;
            if (b.hi.x - b.lo.x <= 2 * (2 * epsilon * std::abs(best.x))) {
                end.root = best.x;
                return end;
            }
        }
        const double tolerance = 2 * epsilon * std::abs(newest.x);
        double x = through(end.samples.all());
        const bool lengthened = std::abs(x - newest.x) < tolerance;
        if (lengthened) {
            // Into the bracket, whose end the newest sample is, or on as the step points.
            double towards = x - newest.x;
            if (end.bracket) towards = end.bracket->lo.x == newest.x ? 1 : -1;
            if (towards == 0) return end;
            x = newest.x + std::copysign(tolerance, towards);
        }
        const bool inside = end.bracket ? x > end.bracket->lo.x && x < end.bracket->hi.x
                                        : x >= lowest && x <= highest;
        if (!inside) return end;
        // Steps that stop shrinking, as Brent's method tells them (not half the step before the
        // last), are those of values whose last bits are noise: bisection does better there.
        const double stepLength = std::abs(x - newest.x);
        if (end.bracket && !lengthened && !(stepLength < stepBeforeLast / 2)) return end;
        stepBeforeLast = lastStep;
        lastStep = stepLength;
        const std::optional<double> fx = f(x);
        if (!fx) {
            end.evaluationFailed = true;
            return end;
        }
        take({x, *fx});
        // A step a few bits long is made to narrow the bracket, not to come nearer zero.
        if (!(std::abs(*fx) < std::abs(newest.fx)) && !(lengthened && end.bracket)) return end;
    }
    return end;
}

}  // namespace ballistics

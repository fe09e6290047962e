#include "flight/RootFinder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <span>

namespace ballistics {
namespace {

constexpr double epsilon = std::numeric_limits<double>::epsilon();

double secantThrough(std::span<const Sample> samples) {
    const Sample& older = samples[samples.size() - 2];
    const Sample& newer = samples.back();
    return newer.x - newer.fx * (newer.x - older.x) / (newer.fx - older.fx);
}

// The root as plain bisection finds it, until the bracket is as narrow as the numbers allow.
template <class Function>
double bisectedRoot(Function f, double lo, double hi) {
    const bool risesThroughZero = f(lo) < 0;
    for (;;) {
        const double mid = lo + (hi - lo) / 2;
        if (mid == lo || mid == hi) return lo;
        const double value = f(mid);
        if (value == 0) return mid;
        if ((value < 0) == risesThroughZero) lo = mid; else hi = mid;
    }
}

// Where the secant fits the function it closes its bracket in a few values, on the root as
// bisection finds it; where its steps would leave the bracket it gives up with a bracket that
// still holds the root, and Brent's method goes on from there to the same root.
TEST(InterpolatedRoot, EndsOnTheRootOrGivesUpWithABracketAroundIt) {
    struct Case {
        const char* name;
        double (*f)(double);
        double lo, hi;
        bool interpolationEnds;
    };
    const Case cases[] = {
        {"nearly a line", [](double x) { return 3 * (x - 0.3) + 0.01 * (x - 0.3) * (x - 0.3); },
         0.1, 0.9, true},
        {"a curve the secant follows", [](double x) { return std::exp(x) - 2; }, 0.0, 2.0, true},
        // Far beyond the bracket it changes sign again: a search that left the bracket would
        // find that root, or no bracket at all.
        {"a step the secant overshoots",
         [](double x) { return std::tanh(40 * (x - 0.3)) - std::tanh(40 * (x + 5)) + 1; }, 0.0,
         1.0, false},
        {"flat at the far end", [](double x) { return std::atan(x - 0.7) - 0.2; }, -20.0, 30.0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int evaluations = 0;
        const auto f = [&](double x) -> std::optional<double> {
            ++evaluations;
            return c.f(x);
        };
        const Sample start[] = {{c.lo, c.f(c.lo)}, {c.hi, c.f(c.hi)}};
        const InterpolationEnd end = interpolatedRoot(f, start, secantThrough, c.lo, c.hi);
        const double bisected = bisectedRoot(c.f, c.lo, c.hi);
        const double closed = 4 * epsilon * std::abs(bisected);
        EXPECT_FALSE(end.evaluationFailed);
        ASSERT_EQ(end.root.has_value(), c.interpolationEnds);
        if (end.root) {
            EXPECT_NEAR(*end.root, bisected, closed);
            EXPECT_LE(evaluations, 8);
            continue;
        }
        ASSERT_TRUE(end.bracket);
        const Bracket& b = *end.bracket;
        EXPECT_NE(b.lo.fx > 0, b.hi.fx > 0);
        EXPECT_EQ(b.lo.fx, c.f(b.lo.x));
        EXPECT_EQ(b.hi.fx, c.f(b.hi.x));
        EXPECT_LE(b.lo.x, bisected);
        EXPECT_GE(b.hi.x, bisected);
        const std::optional<double> root = brentRoot(f, b.lo.x, b.hi.x, b.lo.fx, b.hi.fx, 0);
        ASSERT_TRUE(root);
        EXPECT_NEAR(*root, bisected, closed);
    }
}

// A value without a root, or one whose last bits are noise, ends the search within its steps:
// it neither loops on the same argument nor claims a root it has not bracketed.
TEST(InterpolatedRoot, EndsWithoutARootItHasNotBracketed) {
    int evaluations = 0;
    const auto noRoot = [&](double x) -> std::optional<double> {
        ++evaluations;
        return x * x + 1;
    };
    const Sample start[] = {{1, 2}, {2, 5}};
    const InterpolationEnd none = interpolatedRoot(noRoot, start, secantThrough, -10, 10);
    EXPECT_FALSE(none.root);
    EXPECT_FALSE(none.bracket);
    EXPECT_LE(evaluations, 12);

    // A line with noise a thousand times its argument's last bits, and no argument where it
    // is exactly 0: the search ends within its steps, on a bracket it closed or with one to go
    // on from.
    const auto noisy = [&](double x) -> std::optional<double> {
        ++evaluations;
        return (x - 1.0 / 3) + 1e-13 * std::sin(1e16 * x) + 1e-300;
    };
    const Sample noisyStart[] = {{0, *noisy(0)}, {1, *noisy(1)}};
    evaluations = 0;
    const InterpolationEnd end = interpolatedRoot(noisy, noisyStart, secantThrough, 0, 1);
    EXPECT_LE(evaluations, 12);
    ASSERT_TRUE(end.bracket);
    const Bracket& b = *end.bracket;
    EXPECT_NE(b.lo.fx > 0, b.hi.fx > 0);
    EXPECT_LT(std::abs(b.lo.x - 1.0 / 3), 1e-12);
    if (end.root) {
        EXPECT_TRUE(*end.root == b.lo.x || *end.root == b.hi.x);
        EXPECT_LE(b.hi.x - b.lo.x, 4 * epsilon * std::abs(*end.root));
    }
}

}  // namespace
}  // namespace ballistics

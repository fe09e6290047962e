#include "flight/BinomialSeries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace ballistics {
namespace {

// Within its reach the series stands in for pow in the flight's drag law: it must agree with
// pow to a few units of the last place, for the drag models' exponents (the bands' M - 1, from
// below 0 to above 4) and beyond, whole and broken.
TEST(BinomialSeries, AgreesWithPowWithinItsReach) {
    std::mt19937_64 generator(20261225);
    for (double exponent : {-2.5, -1.0, -0.3, 0.0, 0.5, 1.0, 1.7, 2.0, 3.25, 4.9, 7.5, 12.0}) {
        const BinomialSeries series(exponent);
        ASSERT_GT(series.reach(), 0) << exponent;
        std::uniform_real_distribution<double> ratioLessOne(-series.reach(), series.reach());
        for (int n = 0; n < 20000; ++n) {
            const double x = n == 0 ? series.reach() : n == 1 ? -series.reach() : ratioLessOne(generator);
            const double expected = std::pow(1 + x, exponent);
            // 1 + x is itself rounded: the power of the rounded sum is what pow is given.
            const double rounding = std::abs(exponent) * std::abs((1 + x) - 1 - x);
            EXPECT_NEAR(series.at(x), expected, (6e-16 + rounding) * expected)
                << "exponent " << exponent << ", x " << x;
        }
    }
}

}  // namespace
}  // namespace ballistics

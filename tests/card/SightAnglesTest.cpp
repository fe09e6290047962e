#include "card/SightAngles.h"
#include "DefaultShot.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>
#include <limits>
#include <numbers>

namespace ballistics {
namespace {

TEST(SightAngles, AnglesOfAHeightInEitherUnit) {
    // One MOA is 1.047 inches at 100 yards; one mil is 3.6 inches there.
    const double inchPerMoaAt100Yd = 3600 * std::tan(std::numbers::pi / 180 / 60);
    EXPECT_NEAR(1.0, angleOf(inchPerMoaAt100Yd, 100, AngleUnit::moa, Place::cardComeUp), 1e-12);
    EXPECT_NEAR(1.0, angleOf(3600 * std::tan(0.001), 100, AngleUnit::mil, Place::cardComeUp),
                1e-12);
    EXPECT_EQ(-angleOf(5, 300, AngleUnit::moa, Place::cardComeUp),
              angleOf(-5, 300, AngleUnit::moa, Place::cardComeUp));
}

// Distance in units of the last place between two doubles of the same sign.
std::int64_t ulpsApart(double a, double b) {
    const auto ia = std::bit_cast<std::int64_t>(a);
    const auto ib = std::bit_cast<std::int64_t>(b);
    return ia > ib ? ia - ib : ib - ia;
}

// The point-mass card's angles: the series must be the library's arc tangent to its last
// place or the next (it is the nearest double but for values a hair from a rounding edge),
// over the angles a sight dials, keep the sign and zero's sign, and leave larger ones and
// values that are no number to the library.
TEST(SightAngles, TheSmallAngleSeriesIsTheLibrarysArcTangent) {
    std::mt19937_64 generator(20261225);
    std::uniform_real_distribution<double> uniform(-0.125, 0.125);
    std::uniform_real_distribution<double> exponent(-30, -3);
    std::vector<double> ratios{0.125, -0.125, std::nextafter(0.125, 0.0), 1e-300, 5e-324};
    for (int n = 0; n < 200000; ++n) {
        ratios.push_back(uniform(generator));
        ratios.push_back(std::pow(2.0, exponent(generator)));
    }
    long differing = 0;
    for (double x : ratios) {
        const double series = smallAngleArcTangent(x);
        const double library = std::atan(x);
        ASSERT_LE(ulpsApart(series, library), 1) << x;
        ASSERT_EQ(smallAngleArcTangent(-x), -series) << x;
        differing += series != library;
    }
    EXPECT_LT(differing, static_cast<long>(ratios.size()) / 100);
    EXPECT_TRUE(std::signbit(smallAngleArcTangent(-0.0)));
    EXPECT_EQ(0.0, smallAngleArcTangent(0.0));
    for (double x : {0.13, -0.5, 3.0, 1e300, std::numeric_limits<double>::infinity()})
        EXPECT_EQ(std::atan(x), smallAngleArcTangent(x)) << x;
    EXPECT_TRUE(std::isnan(smallAngleArcTangent(std::numeric_limits<double>::quiet_NaN())));
}

TEST(SightAngles, AnAngleAtTheMuzzleIsADivisionByZero) {
    const auto error =
        testing::fatalErrorOf([] { angleOf(1, 0, AngleUnit::moa, Place::cardDriftAngle); });
    ASSERT_TRUE(error);
    EXPECT_EQ(errDivisionByZero, error->code);
    EXPECT_EQ(static_cast<int>(Place::cardDriftAngle), error->place);
}

TEST(SightAngles, ClicksRoundHalvesAwayFromZero) {
    const struct {
        double angle, click;
        long clicks;
    } cases[] = {
        {0.125, 0.25, 1},  {-0.125, 0.25, -1}, {0.1249, 0.25, 0}, {0.375, 0.25, 2},
        {-0.375, 0.25, -2}, {0, 0.25, 0},      {-0.0, 0.1, 0},    {10, 0.1, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.clicks, clicksOf(c.angle, c.click, Place::cardComeUpClicks))
            << c.angle << " / " << c.click;
}

TEST(SightAngles, ClicksBeyondAWholeNumberOverflowAtTheirPlace) {
    for (double angle : {1e10, -1e10, std::numeric_limits<double>::infinity()}) {
        const auto error =
            testing::fatalErrorOf([&] { clicksOf(angle, 1e-3, Place::cardDriftClicks); });
        ASSERT_TRUE(error) << angle;
        EXPECT_EQ(errOverflow, error->code);
        EXPECT_EQ(static_cast<int>(Place::cardDriftClicks), error->place);
    }
}

// The clicks of an angle by the reciprocal of a power-of-two click must be the quotient itself,
// bit for bit, for every angle: the card's digits and its clicks' rounding rest on that.
TEST(SightAngles, AClickDivisorGivesTheQuotientBitForBit) {
    const double clicks[] = {0.25,   0.5,  1,       0.125, 2,   0x1p-1022, 0x1p1023,
                             -0.25,  0.1,  0.3,     1.5,   3,   1e-300,    1e300,
                             0x1p-1074};
    std::vector<double> angles = {0,     -0.0, 1,       -1,   1e-310, -1e-310, 1e308, -1e308,
                                  std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min()};
    std::mt19937_64 random(26);
    for (int k = 0; k < 20000; ++k) {
        const auto bits = random();
        const double angle = std::bit_cast<double>(bits);
        if (std::isfinite(angle)) angles.push_back(angle);
    }
    std::uniform_real_distribution<double> moa(-100, 100);
    for (int k = 0; k < 20000; ++k) angles.push_back(moa(random));
    for (double click : clicks) {
        const ClickDivisor divisor(click);
        EXPECT_EQ(click, divisor.clickValue());
        for (double angle : angles)
            ASSERT_EQ(std::bit_cast<std::uint64_t>(angle / click),
                      std::bit_cast<std::uint64_t>(divisor.clicksOf(angle)))
                << angle << " / " << click;
    }
}

}  // namespace
}  // namespace ballistics

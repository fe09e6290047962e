#include "card/SightAngles.h"
#include "DefaultShot.h"

#include <gtest/gtest.h>

#include <cmath>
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

}  // namespace
}  // namespace ballistics

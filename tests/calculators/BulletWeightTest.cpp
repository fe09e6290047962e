#include "StageHarness.h"
#include "calculators/Calculators.h"

#include <gtest/gtest.h>

namespace ballistics {
namespace {

using testing::runStage;
using testing::StageRun;

TEST(BulletWeightCalculator, WeightsForTheCalibre) {
    const struct {
        double bulletDiameterIn;
        const char* lines;
    } cases[] = {
        {0.308,
         "  DIAMETER = 0.308 INCH\n"
         "  LEAD ROUND BALL WEIGHT =  43.86  GRAIN\n"
         "  STEEL ROUND BALL WEIGHT =  30.39  GRAIN\n"
         "  (LGT-MED-HVY PISTOL BULLET WEIGHT =  62 - 81 - 106  GRAIN)\n"
         "  (LGT-MED-HVY RIFLE BULLET WEIGHT =  110 - 154 - 219  GRAIN)\n"},
        {0.224,
         "  DIAMETER = 0.224 INCH\n"
         "  LEAD ROUND BALL WEIGHT =  16.87  GRAIN\n"
         "  STEEL ROUND BALL WEIGHT =  11.69  GRAIN\n"
         "  (LGT-MED-HVY PISTOL BULLET WEIGHT =  24 - 31 - 41  GRAIN)\n"
         "  (LGT-MED-HVY RIFLE BULLET WEIGHT =  42 - 59 - 84  GRAIN)\n"},
        {0.452,
         "  DIAMETER = 0.452 INCH\n"
         "  LEAD ROUND BALL WEIGHT =  138.62  GRAIN\n"
         "  STEEL ROUND BALL WEIGHT =  96.06  GRAIN\n"
         "  (LGT-MED-HVY PISTOL BULLET WEIGHT =  197 - 256 - 335  GRAIN)\n"
         "  (LGT-MED-HVY RIFLE BULLET WEIGHT =  347 - 485 - 693  GRAIN)\n"},
        {0,
         "  DIAMETER = 0.000 INCH\n"
         "  LEAD ROUND BALL WEIGHT =  0  GRAIN\n"
         "  STEEL ROUND BALL WEIGHT =  0  GRAIN\n"
         "  (LGT-MED-HVY PISTOL BULLET WEIGHT =  0 - 0 - 0  GRAIN)\n"
         "  (LGT-MED-HVY RIFLE BULLET WEIGHT =  0 - 0 - 0  GRAIN)\n"},
    };
    for (const auto& c : cases) {
        ShotState state;
        state.bulletDiameterIn = c.bulletDiameterIn;
        const StageRun run = runStage(runBulletWeightCalculator, state, "");
        EXPECT_EQ(run.output, std::string("\n") + c.lines + "\n") << c.bulletDiameterIn;
        EXPECT_EQ(run.next, Stage::Menu);
    }
}

TEST(BulletWeightCalculator, AsksNothingAndRepeatsItself) {
    ShotState state;
    state.bulletDiameterIn = 0.3086;
    // No replies at all: a question would end the program.
    const StageRun first = runStage(runBulletWeightCalculator, state, "");
    const StageRun second = runStage(runBulletWeightCalculator, state, "");
    EXPECT_EQ(first.output, second.output);
    EXPECT_EQ(state.bulletDiameterIn, 0.3086);
    EXPECT_NE(first.output.find("  DIAMETER = 0.309 INCH\n"), std::string::npos);
}

}  // namespace
}  // namespace ballistics

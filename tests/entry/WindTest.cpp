/*
 * Checks how the wind replies become a crosswind in feet per second and where the dialogue goes
 * next. The full entry first puts the air back to the model's standard, may skip the wind
 * questions on a yes, and leads to the cartridge. The command entry asks for the wind at once,
 * leaves the air alone and leads to the maximum range. Both leave their result in the shot state,
 * so a later entry on the same state offers the earlier values.
 */
#include "EntryTestSupport.h"
#include "entry/Entry.h"

namespace ballistics {
namespace {

constexpr const char* standardWindQuestion = "STANDARD WIND SPEED (Y/N) [ Y ] ? ";

// The stored 10 mph from 0 degrees give the full crosswind: 10 x 5280 / 3600 = 14.667 ft/s.
TEST(WindEntry, StandardWindKeepsTenMphFromBroadside) {
    ShotState state;
    const StageRun run = runStage(enterWindFull, state, "\n");
    EXPECT_EQ(run.output, std::string(standardWindQuestion) + "\n");
    EXPECT_EQ(run.next, Stage::Cartridge);
    EXPECT_NEAR(state.crosswindFps, 14.667, 0.0005);
    EXPECT_EQ(answer(state, Answer::standardWind), "Y");
}

// The 80 F and 25 inHg set beforehand must disappear, whatever the wind answer. A lower-case "y"
// also counts as a yes, so one reply is enough.
TEST(WindEntry, FullEntryResetsTheAirToTheModelStandard) {
    const struct {
        double ingallsAtmosphere;
        double temperatureF;
        double pressureInHg;
    } cases[] = {
        {0, 59, 29.53},
        {1, 60, 30.0},
    };
    for (const auto& c : cases) {
        ShotState state;
        state.ingallsAtmosphere = c.ingallsAtmosphere;
        state.temperatureF = 80;
        state.pressureInHg = 25;
        runStage(enterWindFull, state, "y\n");
        EXPECT_DOUBLE_EQ(state.temperatureF, c.temperatureF) << c.ingallsAtmosphere;
        EXPECT_DOUBLE_EQ(state.pressureInHg, c.pressureInHg) << c.ingallsAtmosphere;
    }
}

// "yes" is not the single letter, so the wind questions follow. At 60 degrees from broadside half
// the wind counts: 14.667 x cos 60 = 7.3333.
TEST(WindEntry, AnyAnswerButYAsksTheWindAndIsKeptAsTyped) {
    ShotState state;
    const StageRun run = runStage(enterWindFull, state, "yes\n\n60\n");
    EXPECT_EQ(run.output, std::string(standardWindQuestion) +
                              "yes\n"
                              "WIND SPEED (MPH) = [ 10 ] ? \n"
                              "CROSS WIND ANGLE\n"
                              "  FROM BROADSIDE (DEGREES) = [ 0 ] ? 60\n");
    EXPECT_EQ(answer(state, Answer::standardWind), "yes");
    EXPECT_NEAR(state.crosswindFps, 7.3333, 0.00005);
    EXPECT_EQ(run.next, Stage::Cartridge);

    // The next full entry offers the answer as it was typed.
    const StageRun again = runStage(enterWindFull, state, "Y\n");
    EXPECT_EQ(again.output, "STANDARD WIND SPEED (Y/N) [ yes ] ? Y\n");
    // The standard answer skips the questions but does not bring back a 0 degree wind: the 60
    // degrees entered before still hold.
    EXPECT_NEAR(state.crosswindFps, 7.3333, 0.00005);
}

// The crosswind is the speed times the cosine of the angle from broadside. The sign of the angle
// therefore makes no difference, and 20 mph at -60 degrees equals 10 mph at 0, while 180 degrees
// turns the result negative.
TEST(WindEntry, CrosswindFromSpeedAndAngle) {
    const struct {
        const char* replies;
        double crosswindFps;
        double tolerance;
    } cases[] = {
        {"10\n0\n", 14.667, 0.0005},
        {"10\n60\n", 7.3333, 0.00005},
        {"20\n-60\n", 14.667, 0.0005},
        {"10\n180\n", -14.667, 0.0005},
        // Pi taken as 3.1415927 leaves a tiny crosswind from straight ahead.
        {"10\n90\n", -3.4034e-7, 0.0001e-7},
    };
    for (const auto& c : cases) {
        ShotState state;
        runStage(enterWindByCommand, state, c.replies);
        EXPECT_NEAR(state.crosswindFps, c.crosswindFps, c.tolerance) << c.replies;
    }
}

// The value is far too small for the tolerances used elsewhere to see it, so its sign and its
// being other than zero are checked here directly.
TEST(WindEntry, NinetyDegreesIsNotExactlyCalm) {
    ShotState state;
    runStage(enterWindByCommand, state, "10\n90\n");
    EXPECT_NE(state.crosswindFps, 0);
    EXPECT_LT(state.crosswindFps, 0);
}

// Without wind the angle has no effect, so it is not asked for. The stored 30 degrees survive for
// a later entry with a real speed.
TEST(WindEntry, ZeroSpeedSkipsTheAngle) {
    ShotState state;
    state.windAngleDeg = 30;
    const StageRun run = runStage(enterWindByCommand, state, "0\n");
    EXPECT_EQ(run.output, "WIND SPEED (MPH) = [ 10 ] ? 0\n");
    EXPECT_EQ(state.crosswindFps, 0);
    EXPECT_EQ(state.windAngleDeg, 30);
}

// 7.25 would lose a digit if it were rounded to one decimal as the temperature question does.
TEST(WindEntry, BracketsShowTheStoredValuesUnrounded) {
    ShotState state;
    state.windSpeedMph = 7.25;
    state.windAngleDeg = -5;
    const StageRun run = runStage(enterWindByCommand, state, "\n\n");
    EXPECT_EQ(run.output,
              "WIND SPEED (MPH) = [ 7.25 ] ? \n"
              "CROSS WIND ANGLE\n"
              "  FROM BROADSIDE (DEGREES) = [-5 ] ? \n");
}

TEST(WindEntry, WCommandGoesOnToTheRangeWithoutResettingTheAir) {
    ShotState state;
    state.temperatureF = 80;
    state.pressureInHg = 25;
    answer(state, Answer::standardWind) = "Y";
    const StageRun run = runStage(enterWindByCommand, state, "5\n\n");
    // The speed is asked even though the stored answer is standard wind.
    EXPECT_EQ(run.output.rfind("WIND SPEED (MPH) = [ 10 ] ? 5\n", 0), 0u);
    EXPECT_EQ(run.next, Stage::MaxRange);
    EXPECT_EQ(state.temperatureF, 80);
    EXPECT_EQ(state.pressureInHg, 25);
}

// The full entry belongs to a new cartridge, whatever the menu reply that led there.
TEST(WindEntry, FullEntryGoesOnToTheCartridge) {
    // Both cases of two letters and an empty choice must give the same next stage, so the full
    // entry cannot depend on the menu reply.
    for (const char* choice : {"", "N", "n", "W", "w"}) {
        ShotState state;
        state.menuChoice = choice;
        EXPECT_EQ(runStage(enterWindFull, state, "\n").next, Stage::Cartridge) << choice;
    }
}

}  // namespace
}  // namespace ballistics

/*
 * Checks the last questions before a flight: range, velocity and, depending on the mode, elevation
 * or the data for finding a coefficient. The three entry functions join the same dialogue at
 * different points: enterMaxRange asks the range first, enterRangeScale takes the stored range,
 * and enterVelocityByCommand leaves the range scale alone. Table mode goes on to the table header,
 * coefficient mode to the trajectory run. The transcripts are compared letter for letter, so the
 * spelling of the labels is part of what is checked.
 */
#include "EntryTestSupport.h"
#include "entry/Entry.h"

namespace ballistics {
namespace {

TEST(RangeEntry, TableModeDefaults) {
    ShotState state;
    const StageRun run = runStage(enterMaxRange, state, "\n\n\n");
    EXPECT_EQ(run.output,
              "MAX RANGE (YARDS) = [ 500 ] ? \n"
              "MUZZLE VELOCITY (FPS) = [ 2800 ] ? \n"
              "ELEVATION ANGLE (DEG) = [ 0 ] ? \n");
    EXPECT_EQ(run.next, Stage::TableHeader);
    EXPECT_EQ(state.rangeScale, 1);
    EXPECT_EQ(state.muzzleVelocityFps, 2800);
    EXPECT_EQ(state.startVelocityFps, 2800);
    EXPECT_EQ(state.gravityAlongPath, 1);
}

// The scale is the maximum range over 500 yards, so 300 gives 0.6 and 1000 gives 2. Zero and
// negative ranges are scaled like the others and still lead to the table header.
TEST(RangeEntry, RangeScaleFollowsTheMaximumRange) {
    const struct {
        const char* reply;
        double rangeScale;
    } cases[] = {
        {"300", 0.6},
        {"1000", 2},
        {"0", 0},  // left for the trajectory run to refuse
        {"-250", -0.5},
    };
    for (const auto& c : cases) {
        ShotState state;
        EXPECT_EQ(runStage(enterMaxRange, state, std::string(c.reply) + "\n\n\n").next,
                  Stage::TableHeader);
        EXPECT_DOUBLE_EQ(state.rangeScale, c.rangeScale) << c.reply;
    }
}

// A negative number takes the column that is blank before a positive one, hence "[-5 ]" beside "[
// 0 ]".
TEST(RangeEntry, RepliesSetVelocityAndElevation) {
    ShotState state;
    state.elevationDeg = -5;
    const StageRun run = runStage(enterMaxRange, state, "\n3100\n2.5\n");
    EXPECT_EQ(run.output,
              "MAX RANGE (YARDS) = [ 500 ] ? \n"
              "MUZZLE VELOCITY (FPS) = [ 2800 ] ? 3100\n"
              "ELEVATION ANGLE (DEG) = [-5 ] ? 2.5\n");
    EXPECT_EQ(state.startVelocityFps, 3100);
    EXPECT_EQ(state.elevationDeg, 2.5);
}

// The scale comes from the stored 300 yards without a question: 300 / 500 = 0.6. The 100 yards
// accepted at the end are kept in feet as 300. Form factor and modified coefficient are set to 1
// for the run, and the elevation of 3 degrees is neither asked for nor changed, with the gravity
// factor staying at 1.
TEST(RangeEntry, CoefficientModeAfterTheAirSkipsTheMaxRange) {
    ShotState state;
    state.bcCalcMode = 1;
    state.maxRangeYd = 300;
    state.elevationDeg = 3;
    const StageRun run = runStage(enterRangeScale, state, "3000\n2500\n\n");
    EXPECT_EQ(run.output,
              "INITAL VELOCITY (FPS) = [ 2800 ] ? 3000\n"
              "FINAL VELOCITY (FPS) = [ 0 ] ? 2500\n"
              "RANGE (YARDS) = [ 100 ] ? \n");
    EXPECT_EQ(run.next, Stage::TrajectoryRun);
    EXPECT_DOUBLE_EQ(state.rangeScale, 0.6);
    EXPECT_EQ(state.startVelocityFps, 3000);
    EXPECT_EQ(state.finalVelocityFps, 2500);
    EXPECT_EQ(state.bcRangeFt, 300);
    EXPECT_EQ(state.formFactor, 1);
    EXPECT_EQ(state.bcModified, 1);
    EXPECT_EQ(state.elevationDeg, 3);
    EXPECT_EQ(state.gravityAlongPath, 1);
}

// Unlike the entry after the air, this one asks the maximum range even in coefficient mode. The
// range for the coefficient is a separate field: 150 yards become 450 feet.
TEST(RangeEntry, MCommandInCoefficientModeAsksTheRangeFirst) {
    ShotState state;
    state.bcCalcMode = 1;
    state.bcRangeYd = 150;
    const StageRun run = runStage(enterMaxRange, state, "\n\n\n\n");
    EXPECT_EQ(run.output,
              "MAX RANGE (YARDS) = [ 500 ] ? \n"
              "INITAL VELOCITY (FPS) = [ 2800 ] ? \n"
              "FINAL VELOCITY (FPS) = [ 0 ] ? \n"
              "RANGE (YARDS) = [ 150 ] ? \n");
    EXPECT_EQ(state.bcRangeFt, 450);
    EXPECT_EQ(run.next, Stage::TrajectoryRun);
}

TEST(RangeEntry, VCommandKeepsTheRangeScale) {
    ShotState state;
    state.rangeScale = 0.6;
    state.maxRangeYd = 500;
    const StageRun run = runStage(enterVelocityByCommand, state, "2900\n\n");
    EXPECT_EQ(run.output,
              "MUZZLE VELOCITY (FPS) = [ 2800 ] ? 2900\n"
              "ELEVATION ANGLE (DEG) = [ 0 ] ? \n");
    EXPECT_EQ(run.next, Stage::TableHeader);
    EXPECT_EQ(state.rangeScale, 0.6);
    EXPECT_EQ(state.startVelocityFps, 2900);
}

// The first label stays "MUZZLE VELOCITY" here, where the other two entries say "INITAL VELOCITY"
// in this mode. The questions after it are the same.
TEST(RangeEntry, VCommandInCoefficientModeKeepsTheMuzzleLabel) {
    ShotState state;
    state.bcCalcMode = 1;
    const StageRun run = runStage(enterVelocityByCommand, state, "\n\n\n");
    EXPECT_EQ(run.output,
              "MUZZLE VELOCITY (FPS) = [ 2800 ] ? \n"
              "FINAL VELOCITY (FPS) = [ 0 ] ? \n"
              "RANGE (YARDS) = [ 100 ] ? \n");
    EXPECT_EQ(run.next, Stage::TrajectoryRun);
}

}  // namespace
}  // namespace ballistics

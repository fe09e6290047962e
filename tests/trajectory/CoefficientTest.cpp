#include "base/Fatal.h"
#include "base/Place.h"
#include "trajectory/Integrator.h"
#include "trajectory/RowTable.h"
#include "trajectory/Trajectory.h"

#include "DefaultShot.h"
#include "StageHarness.h"

#include <gtest/gtest.h>

#include <optional>

#include <string>

namespace ballistics {
namespace {

using testing::defaultShot;
using testing::fatalErrorOf;
using testing::ScriptedConsole;

struct RowKeeper final : RunObserver {
    RowSample last;
    void coarseStep() override {}
    void row(const RowSample& sample) override { last = sample; }
};

// The velocity that a table run of the default cartridge reaches at `rangeYd`.
double tableVelocityAt(double rangeYd, double bc) {
    ShotState shot = defaultShot();
    shot.bcModified = bc;
    shot.maxRangeYd = rangeYd;
    shot.rangeScale = rangeYd / 500;
    TrajectoryRun run;
    RowKeeper rows;
    integrateBallisticTable(shot, run, rows);
    return rows.last.rowVelocityFps;
}

// The shot as the range and velocity entry leaves it in coefficient mode.
ShotState coefficientShot(double finalVelocityFps, double rangeYd) {
    ShotState shot = defaultShot();
    shot.bcCalcMode = 1;
    shot.finalVelocityFps = finalVelocityFps;
    shot.bcRangeYd = rangeYd;
    shot.bcRangeFt = 3 * rangeYd;
    shot.formFactor = 1;
    shot.bcModified = 1;
    return shot;
}

TEST(CoefficientSearch, RecoversTheCoefficientOfATableRun) {
    // A table run with 0.4 loses this much velocity over 300 yd; the search must find 0.4.
    ShotState shot = coefficientShot(tableVelocityAt(300, 0.4), 300);
    ScriptedConsole io;
    EXPECT_EQ(Stage::Menu, runTrajectory(shot, io.console()));
    EXPECT_EQ(
        "\n"
        "BALLISTIC COEFFICIENT=   .4000\n"
        "FORM FACTOR=   .565\n"
        "SECTIONAL DENSITY=   .226\n"
        "\n",
        io.output());
    EXPECT_NEAR(0.4, shot.bcModified, 2e-5);
    EXPECT_EQ(shot.bcModified, shot.bcStandard);
    EXPECT_NEAR(0.5647, shot.formFactor, 1e-4);
    EXPECT_EQ(0, shot.bcCalcMode);
}

TEST(CoefficientSearch, ThinnerAirGivesALargerStandardCoefficient) {
    const double finalFps = tableVelocityAt(200, 0.4);
    ShotState standardAir = coefficientShot(finalFps, 200);
    ShotState thinAir = coefficientShot(finalFps, 200);
    thinAir.densityRatio = 0.8;
    ScriptedConsole io;
    runTrajectory(standardAir, io.console());
    runTrajectory(thinAir, io.console());
    EXPECT_DOUBLE_EQ(standardAir.bcModified / 0.8, thinAir.bcModified);
}

TEST(CoefficientSearch, FinalVelocityAboveTheInitialGivesANegativeCoefficient) {
    ShotState shot = coefficientShot(2900, 100);
    ScriptedConsole io;
    EXPECT_EQ(Stage::Menu, runTrajectory(shot, io.console()));
    // The first step already ends at 2799 ft/s: the distance is (2800 - 2900) / 2 steps of
    // about 6.45 ft each, and 300 ft over -322 ft gives about -0.93.
    EXPECT_NEAR(-0.93, shot.bcModified, 0.01);
    EXPECT_NE(std::string::npos, io.output().find("BALLISTIC COEFFICIENT=  -.9")) << io.output();
}

TEST(CoefficientSearch, NoBandLeavesTheModeOnAndGoesToTheSightInTable) {
    ShotState shot = coefficientShot(0, 100);
    ScriptedConsole io;
    EXPECT_EQ(Stage::SightInFull, runTrajectory(shot, io.console()));
    EXPECT_EQ("", io.output());
    EXPECT_EQ(1, shot.bcCalcMode);
    EXPECT_EQ(1, shot.bcModified);
}

TEST(CoefficientSearch, Faults) {
    const struct {
        const char* what;
        ShotState shot;
        Place place;
    } cases[] = {
        {"final velocity equal to the initial", coefficientShot(2800, 100),
         Place::coefficientPerDistance},
        {"range 0", coefficientShot(2500, 0), Place::coefficientFormFactor},
    };
    for (auto c : cases) {
        ScriptedConsole io;
        const std::optional<FatalError> error =
            fatalErrorOf([&] { runTrajectory(c.shot, io.console()); });
        ASSERT_TRUE(error.has_value()) << c.what;
        EXPECT_EQ(errDivisionByZero, error->code) << c.what;
        EXPECT_EQ(placeNumber(c.place), error->place) << c.what;
    }
}

TEST(CoefficientSearch, ApexResetInTheLastStepEndsWithDivisionByZero) {
    // Fired nearly straight up, the velocity falls below 2 ft/s and is reset to 10 ft/s in the
    // same step that reaches the final velocity of 10 ft/s: both step distances are 0.
    ShotState shot = coefficientShot(10, 100);
    shot.startVelocityFps = 40;
    shot.elevationDeg = 89;
    ScriptedConsole io;
    const std::optional<FatalError> error =
        fatalErrorOf([&] { runTrajectory(shot, io.console()); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(errDivisionByZero, error->code);
    EXPECT_EQ(placeNumber(Place::coefficientPerDistance), error->place);
}

}  // namespace
}  // namespace ballistics

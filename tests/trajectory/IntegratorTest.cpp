#include "base/Fatal.h"
#include "base/Place.h"
#include "trajectory/Integrator.h"
#include "trajectory/RowTable.h"
#include "trajectory/Trajectory.h"

#include "DefaultShot.h"
#include "StageHarness.h"

#include <gtest/gtest.h>

#include <optional>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace ballistics {
namespace {

using testing::defaultShot;
using testing::fatalErrorOf;
using testing::ScriptedConsole;

// Keeps what a run hands on, in order: 'w' for a coarse-step warning, 'r' for a row.
struct RecordingObserver final : RunObserver {
    std::string events;
    std::vector<RowSample> rows;
    void coarseStep() override { events += 'w'; }
    void row(const RowSample& sample) override {
        events += 'r';
        rows.push_back(sample);
    }
};

struct Flight {
    RunEnd end;
    TrajectoryRun run;
    RecordingObserver seen;
};

Flight fly(ShotState& shot) {
    Flight flight{};
    flight.end = integrateBallisticTable(shot, flight.run, flight.seen);
    return flight;
}

// A flight that is to end in a fault: the fault, and how far the run got before it.
struct FaultedFlight {
    std::optional<FatalError> error;
    TrajectoryRun run;
    RecordingObserver seen;
};

FaultedFlight flyToFault(ShotState& shot) {
    FaultedFlight flight;
    flight.error = fatalErrorOf([&] { integrateBallisticTable(shot, flight.run, flight.seen); });
    return flight;
}

void setMaxRange(ShotState& shot, double maxRangeYd) {
    shot.maxRangeYd = maxRangeYd;
    shot.rangeScale = maxRangeYd / 500;
}

TEST(Integrator, DefaultRunTakesElevenRowsEvery150Feet) {
    ShotState shot = defaultShot();
    const Flight flight = fly(shot);
    EXPECT_EQ(RunEnd::AfterLastRow, flight.end);
    EXPECT_EQ(std::string(11, 'r'), flight.seen.events);
    // 2800 ft/s down to about 1776 ft/s at 500 yd in 2 ft/s steps.
    EXPECT_EQ(513, flight.run.stepCount);
    ASSERT_EQ(11u, flight.seen.rows.size());
    for (int k = 0; k <= 10; ++k) {
        const RowSample& row = flight.seen.rows[static_cast<std::size_t>(k)];
        EXPECT_EQ(k, row.rowIndex);
        EXPECT_EQ(150.0 * k, row.distanceFt);
        EXPECT_EQ(50.0 * k, cell(shot.rowTable[static_cast<std::size_t>(k)], RowColumn::rangeYd));
        EXPECT_EQ(row.rowTimeS, cell(shot.rowTable[static_cast<std::size_t>(k)], RowColumn::timeS));
        // Level fire: the mid-range height is 48 t^2 and the velocity only falls.
        EXPECT_EQ(row.rowTimeS * row.rowTimeS * 48,
                  cell(shot.rowTable[static_cast<std::size_t>(k)], RowColumn::midRangeIn));
        if (k > 0) {
            const RowSample& before = flight.seen.rows[static_cast<std::size_t>(k - 1)];
            EXPECT_LT(row.rowVelocityFps, before.rowVelocityFps);
            EXPECT_GT(cell(shot.rowTable[static_cast<std::size_t>(k)], RowColumn::dropIn),
                      cell(shot.rowTable[static_cast<std::size_t>(k - 1)], RowColumn::dropIn));
        }
    }
    // Row 0 is taken after the first step at distance 0: exactly the start velocity, no time.
    EXPECT_EQ(2800, flight.seen.rows[0].rowVelocityFps);
    EXPECT_EQ(0, flight.seen.rows[0].rowTimeS);
    EXPECT_EQ(0, cell(shot.rowTable[0], RowColumn::dropIn));
    EXPECT_EQ(0, cell(shot.rowTable[0], RowColumn::midRangeIn));
}

TEST(Integrator, VacuumStepsOutrunEveryRowAndWarnBeforeEach) {
    ShotState shot = defaultShot();
    shot.dragModel = "VACUUM";
    const Flight flight = fly(shot);
    EXPECT_EQ(RunEnd::AfterLastRow, flight.end);
    EXPECT_EQ("r" "wrwrwrwrwr" "wrwrwrwrwr", flight.seen.events);
    // Each step covers 0.8 / 0.0001 ft, so row 1 (150 ft) is extrapolated backwards from the
    // second step, which spans 8000 to 16000 ft at a mid velocity of 2797 ft/s.
    const double stepFt = 0.8 / double(0.0001f);
    EXPECT_NEAR(2798 - 2 * (150 - stepFt) / stepFt, flight.seen.rows[1].rowVelocityFps, 1e-9);
    EXPECT_GT(flight.seen.rows[1].rowVelocityFps, 2799);
}

TEST(Integrator, CoarseStepWarningRingsTheBellBeforeTheRow) {
    ShotState shot = defaultShot();
    shot.dragModel = "VACUUM";
    ScriptedConsole terminal("", true);
    runTrajectory(shot, terminal.console());
    const std::string text = terminal.output();
    const std::string warning = "\aDECREASE VI VARIABLE IN LINE 170\n   50 ";
    EXPECT_NE(std::string::npos, text.find(warning));
    EXPECT_EQ(std::string::npos, text.find("DECREASE VI VARIABLE IN LINE 170\n    0 "));
}

TEST(Integrator, GravityAlongThePathSlowsAnUphillShotAndSpeedsADownhillOne) {
    ShotState level = defaultShot();
    ShotState uphill = defaultShot();
    ShotState downhill = defaultShot();
    uphill.elevationDeg = 30;
    downhill.elevationDeg = -30;
    const Flight atLevel = fly(level);
    const Flight up = fly(uphill);
    const Flight down = fly(downhill);
    ASSERT_EQ(11u, up.seen.rows.size());
    ASSERT_EQ(11u, down.seen.rows.size());
    for (std::size_t k = 1; k <= 10; ++k) {
        EXPECT_LT(up.seen.rows[k].rowVelocityFps, atLevel.seen.rows[k].rowVelocityFps);
        EXPECT_GT(down.seen.rows[k].rowVelocityFps, atLevel.seen.rows[k].rowVelocityFps);
    }
    // Drop and mid-range height are taken across the path: cos 30 degrees.
    const double cos30 = std::cos(30 / 57.2958);
    const double t = up.seen.rows[10].rowTimeS;
    EXPECT_DOUBLE_EQ(t * t * 48 * cos30, cell(uphill.rowTable[10], RowColumn::midRangeIn));
}

TEST(Integrator, SteepShotResetsOnceAtTheApexAndEndsWithoutABand) {
    ShotState shot = defaultShot();
    shot.startVelocityFps = 300;
    shot.elevationDeg = 80;
    const Flight flight = fly(shot);
    EXPECT_EQ(RunEnd::NoBand, flight.end);
    EXPECT_EQ(1, flight.run.apexPassed);
    // Distances restart from 0 at the apex, so the rows due after it are never reached.
    EXPECT_LT(flight.seen.rows.size(), 11u);
    EXPECT_LE(flight.run.velocityFps, 0);
}

TEST(Integrator, RowsNotReachedKeepTheirOldValues) {
    ShotState shot = defaultShot();
    for (auto& row : shot.rowTable) row.fill(99);
    shot.bcModified = 0.001;
    const Flight flight = fly(shot);
    EXPECT_EQ(RunEnd::NoBand, flight.end);
    const std::size_t reached = flight.seen.rows.size();
    ASSERT_GE(reached, 1u);
    ASSERT_LT(reached, 11u);
    EXPECT_EQ(0, cell(shot.rowTable[0], RowColumn::rangeYd));
    for (std::size_t k = reached; k < rowTableRows; ++k)
        for (double value : shot.rowTable[k]) EXPECT_EQ(99, value) << k;

    ScriptedConsole io;
    EXPECT_EQ(Stage::SightInFull, runTrajectory(shot, io.console()));
}

TEST(Integrator, StepBudgetEndsARunThatCannotFinish) {
    // At 1E10 ft/s a step covers micro-feet, so row 1 would need far more steps than allowed.
    ShotState shot = defaultShot();
    shot.startVelocityFps = 1e10;
    const Flight flight = fly(shot);
    EXPECT_EQ(RunEnd::StepBudgetSpent, flight.end);
    EXPECT_EQ(maxVelocitySteps, flight.run.stepCount);
    EXPECT_EQ("r", flight.seen.events);
}

TEST(Integrator, StepBudgetGoesOnWithTheSightInTable) {
    ShotState shot = defaultShot();
    shot.startVelocityFps = 1e17;  // a 2 ft/s step no longer changes the velocity
    ScriptedConsole io;
    EXPECT_EQ(Stage::SightInFull, runTrajectory(shot, io.console()));
}

TEST(Integrator, CoefficientModeTakesNoRowsAndStopsAtTheFinalVelocity) {
    ShotState shot = defaultShot();
    shot.bcCalcMode = 1;
    shot.bcModified = 1;
    shot.finalVelocityFps = 2500;
    const Flight flight = fly(shot);
    EXPECT_EQ(RunEnd::FinalVelocity, flight.end);
    EXPECT_EQ("", flight.seen.events);
    EXPECT_LE(flight.run.velocityFps, 2500);
    EXPECT_GT(flight.run.velocityFps + 2, 2500);
    EXPECT_GT(flight.run.distAfterFt, flight.run.distBeforeFt);
}

TEST(Integrator, FaultsOfTheRowTest) {
    const struct {
        const char* what;
        void (*change)(ShotState&);
        int code;
        Place place;
        std::size_t rowsBefore;
    } cases[] = {
        {"maximum range 0: the row index of row 0 is 0/0",
         [](ShotState& s) { setMaxRange(s, 0); }, errDivisionByZero,
         Place::rowIndexRatio, 0},
        {"maximum range of 0.3 yd: an eleventh row, index 11",
         [](ShotState& s) { setMaxRange(s, 0.3); }, errIndexOutOfRange,
         Place::rowIndexTable, 11},
        {"apex before row 0: the step spans no distance",
         [](ShotState& s) {
             s.startVelocityFps = 20;
             s.elevationDeg = 45;
         },
         errDivisionByZero, Place::rowVelocity, 0},
    };
    for (const auto& c : cases) {
        ShotState shot = defaultShot();
        c.change(shot);
        const FaultedFlight flight = flyToFault(shot);
        ASSERT_TRUE(flight.error.has_value()) << c.what;
        EXPECT_EQ(c.code, flight.error->code) << c.what;
        EXPECT_EQ(placeNumber(c.place), flight.error->place) << c.what;
        EXPECT_EQ(c.rowsBefore, flight.seen.rows.size()) << c.what;
    }
}

// A one-row drag table of a table-file model, as if read from its file.
void useOneBandTable(ShotState& shot, double thresholdFps, double dragA, double dragM) {
    shot.dragModel = "G1+";
    shot.dragTable = {DragBand{thresholdFps, dragA, dragM}};
    shot.rowCount = 1;
}

// Every way a velocity step can fault, each at its own place and at the step where the
// arithmetic first fails. The step counts were observed with every operation of the step checked
// as it happens, and kept to show that a fault still comes at the same step.
TEST(Integrator, FaultsOfAVelocityStep) {
    const struct {
        const char* what;
        void (*change)(ShotState&);
        int code;
        Place place;
        long step;
    } cases[] = {
        {"G7- at 1E300 ft/s: the distance power overflows",
         [](ShotState& s) {
             s.dragModel = "G7-";
             s.startVelocityFps = 1e300;
         },
         errOverflow, Place::stepDistancePower, 1},
        {"a negative velocity to a broken power",
         [](ShotState& s) {
             useOneBandTable(s, -1000, 0.0002, 1.5);
             s.startVelocityFps = -5;
         },
         errInvalidOperation, Place::stepDistancePower, 1},
        {"0 ft/s to a negative power",
         [](ShotState& s) {
             useOneBandTable(s, -10, 0.0002, 0.5);
             s.startVelocityFps = 1;
         },
         errDivisionByZero, Place::stepDistancePower, 1},
        {"an infinite velocity in vacuum",
         [](ShotState& s) {
             s.dragModel = "VACUUM";
             s.startVelocityFps = std::numeric_limits<double>::infinity();
         },
         errOverflow, Place::stepDistancePower, 1},
        {"a drag factor of 1E306: the distance divisor overflows",
         [](ShotState& s) { useOneBandTable(s, 0, 1e306, 2); }, errOverflow,
         Place::stepDistanceDivisor, 1},
        {"a coefficient of 1E308: the step factor overflows",
         [](ShotState& s) { s.bcModified = 1e308; }, errOverflow, Place::stepDistance, 1},
        {"0 ft/s: the distance divisor is 0",
         [](ShotState& s) {
             useOneBandTable(s, -10, 1, 2);
             s.startVelocityFps = 1;
         },
         errDivisionByZero, Place::stepDistance, 1},
        {"a coefficient of 1.5E307: the distance of two steps lies past the double range",
         [](ShotState& s) { s.bcModified = 1.5e307; }, errOverflow, Place::stepDistanceSum, 2},
        {"G1 at 1E300 ft/s: the time power overflows",
         [](ShotState& s) { s.startVelocityFps = 1e300; }, errOverflow, Place::stepTimePower, 1},
        {"a drag factor of 1E307 and a power below 1: the time divisor overflows",
         [](ShotState& s) { useOneBandTable(s, 0, 1e307, 0.5); }, errOverflow,
         Place::stepTimeDivisor, 1},
        {"9E-301 ft/s: its square, the time divisor, is 0",
         [](ShotState& s) {
             s.halfStepFps = 1e-301;
             s.startVelocityFps = 1e-300;
         },
         errDivisionByZero, Place::stepTime, 1},
        {"at 0.05 ft/s in micro-steps on a level path: the time adds up past the double range "
         "before the distance",
         [](ShotState& s) {
             s.halfStepFps = 1e-6;
             s.startVelocityFps = 0.05;
             s.bcModified = 1e306;
             s.gravityAlongPath = 0;
             setMaxRange(s, 5e307);
         },
         errOverflow, Place::stepTimeSum, 12},
    };
    for (const auto& c : cases) {
        ShotState shot = defaultShot();
        c.change(shot);
        const FaultedFlight flight = flyToFault(shot);
        ASSERT_TRUE(flight.error.has_value()) << c.what;
        EXPECT_EQ(c.code, flight.error->code) << c.what;
        EXPECT_EQ(placeNumber(c.place), flight.error->place) << c.what;
        EXPECT_EQ(c.step, flight.run.stepCount) << c.what;
    }
}

TEST(Integrator, NegativeVelocityAfterTheApexFailsInTheRowReport) {
    // 100 ft/s at 45 degrees: low-speed steps last long enough for gravity to push the velocity
    // below zero after the apex reset, and the next row arrives with it.
    ShotState shot = defaultShot();
    shot.startVelocityFps = 100;
    shot.elevationDeg = 45;
    ScriptedConsole io;
    const std::optional<FatalError> error =
        fatalErrorOf([&] { runTrajectory(shot, io.console()); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(errInvalidOperation, error->code);
    EXPECT_EQ(placeNumber(Place::rowPinePower), error->place);
}

}  // namespace
}  // namespace ballistics

namespace ballistics {
namespace {

// Rows at any distances come from the same flight: at the table's distances they are the
// table's rows, bit for bit, and rows in between fall between them.
TEST(IntegratorRowDistances, TableDistancesGiveTheTableRowsAndOthersFallBetween) {
    ShotState shot = defaultShot();
    const Flight table = fly(shot);
    std::vector<double> distancesFt;
    for (int k = 0; k <= 20; ++k) distancesFt.push_back(75.0 * k);
    RowDistances plan(distancesFt);
    RecordingObserver seen;
    TrajectoryRun run;
    EXPECT_EQ(RunEnd::AfterLastRow, integrateTrajectory(shot, plan, {&seen}, run));
    ASSERT_EQ(21u, seen.rows.size());
    for (std::size_t k = 0; k <= 20; ++k) {
        const RowSample& row = seen.rows[k];
        EXPECT_EQ(static_cast<int>(k), row.rowIndex);
        if (k % 2 == 0) {
            const RowSample& tableRow = table.seen.rows[k / 2];
            EXPECT_EQ(tableRow.rowVelocityFps, row.rowVelocityFps) << k;
            EXPECT_EQ(tableRow.rowTimeS, row.rowTimeS) << k;
        } else {
            EXPECT_LT(row.rowVelocityFps, seen.rows[k - 1].rowVelocityFps);
            EXPECT_GT(row.rowTimeS, seen.rows[k - 1].rowTimeS);
        }
    }
}

TEST(IntegratorRowDistances, EveryRowAStepReachedIsTakenInThatStepWithoutAWarning) {
    ShotState shot = defaultShot();
    shot.dragModel = "VACUUM";  // each step covers 8000 ft
    RowDistances plan({0, 150, 300, 9000});
    RecordingObserver seen;
    TrajectoryRun run;
    EXPECT_EQ(RunEnd::AfterLastRow, integrateTrajectory(shot, plan, {&seen}, run));
    EXPECT_EQ("rrrr", seen.events);
    EXPECT_EQ(2, run.stepCount);
    // Rows 1 and 2 lie inside the first step, which falls from 2800 to 2798 ft/s over 8000 ft.
    const double stepFt = 0.8 / double(0.0001f);
    EXPECT_DOUBLE_EQ(2800 - 2 * 150 / stepFt, seen.rows[1].rowVelocityFps);
    EXPECT_DOUBLE_EQ(2800 - 2 * 300 / stepFt, seen.rows[2].rowVelocityFps);
}

}  // namespace
}  // namespace ballistics

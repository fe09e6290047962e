#include "ToolsTestSupport.h"

#include "drag/Drag.h"
#include "shot/ShotState.h"
#include "trajectory/Integrator.h"
#include "trajectory/RowTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace ballistics::dragfit {
namespace {

constexpr int tableRows = 11;

class RowVelocities final : public RunObserver {
public:
    void coarseStep() override { ++coarseSteps; }
    void row(const RowSample& sample) override { rowsFps.push_back(sample.rowVelocityFps); }

    std::vector<double> rowsFps;
    int coarseSteps = 0;
};

// The velocities of the ballistic-table rows of the default cartridge (150 grains, coefficient
// 0.4 in standard air, 500 yards, elevation 0), flown by the program's integrator.
std::vector<double> rowVelocitiesFps(ShotState state, double muzzleVelocityFps) {
    state.muzzleVelocityFps = muzzleVelocityFps;
    state.startVelocityFps = state.muzzleVelocityFps;
    state.rangeScale = state.maxRangeYd / 500;
    state.gravityAlongPath = 1;
    state.bcCalcMode = 0;
    TrajectoryRun run;
    RowVelocities rows;
    EXPECT_EQ(integrateBallisticTable(state, run, rows), RunEnd::AfterLastRow);
    EXPECT_EQ(rows.coarseSteps, 0);
    return rows.rowsFps;
}

using FlightComparison = InScratchDirectory;

// The shipped table of `fileModel` ("G1") flown as "G1+" against the built-in `builtInModel`.
void expectSameFlight(const std::string& fileModel, const std::string& builtInModel,
                      double tolerance) {
    std::filesystem::copy_file(shippedTablePath(fileModel), fileModel + ".DAT");
    ShotState fromFile;
    fromFile.dragModel = fileModel + "+";
    loadDragTable(fromFile);
    ShotState builtIn;
    builtIn.dragModel = builtInModel;

    for (double muzzleVelocityFps : {1200.0, 1800.0, 2400.0, 3000.0, 3500.0}) {
        SCOPED_TRACE(fileModel + "+ against " + builtInModel + " from " +
                     std::to_string(muzzleVelocityFps) + " ft/s");
        const std::vector<double> fileRowsFps = rowVelocitiesFps(fromFile, muzzleVelocityFps);
        const std::vector<double> builtInRowsFps = rowVelocitiesFps(builtIn, muzzleVelocityFps);
        ASSERT_EQ(fileRowsFps.size(), tableRows);
        ASSERT_EQ(builtInRowsFps.size(), tableRows);
        EXPECT_EQ(fileRowsFps[0], muzzleVelocityFps);
        for (int row = 0; row < tableRows; ++row) {
            EXPECT_NEAR(fileRowsFps[row] / builtInRowsFps[row], 1, tolerance)
                << "row " << row << ": " << fileRowsFps[row] << " against "
                << builtInRowsFps[row] << " ft/s";
        }
        // The rows must show real drag, or agreement would prove nothing.
        EXPECT_LT(fileRowsFps[tableRows - 1], 0.9 * muzzleVelocityFps);
    }
}

// The built-in G1 bands come from the same drag function: the flights agree closely.
TEST_F(FlightComparison, G1TableFliesLikeTheBuiltInG1) { expectSameFlight("G1", "G1", 0.002); }

// The built-in fitted models are coarser, with a few bands each.
TEST_F(FlightComparison, G5G6G7TablesFlyLikeTheBuiltInFittedModels) {
    expectSameFlight("G5", "G5-", 0.025);
    expectSameFlight("G6", "G6-", 0.025);
    expectSameFlight("G7", "G7-", 0.025);
}

}  // namespace
}  // namespace ballistics::dragfit

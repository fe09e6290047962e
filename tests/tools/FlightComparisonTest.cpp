#include "ToolsTestSupport.h"

#include "app/ShotState.h"
#include "drag/Drag.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ballistics::dragfit {
namespace {

constexpr int tableRows = 11;

// The velocities of the eleven ballistic-table rows of a level shot of the default cartridge
// (coefficient 0.4 in standard air, rows every 150 ft to 1500 ft), flown like the integrator:
// 2 ft/s velocity steps, each taking 2 x coefficient / (v^(M-1) x A) feet at its mid velocity,
// the row velocity interpolated inside the step that crosses the row. At elevation 0 the
// gravity correction along the path is zero.
std::vector<double> rowVelocitiesFps(const ShotState& state, double muzzleVelocityFps) {
    const double halfStepFps = 1;
    const double bcModified = 0.4;
    const double rowSpacingFt = 150;
    const double stepFactor = halfStepFps * 2 * bcModified;

    std::vector<double> rowsFps;
    double velocityFps = halfStepFps + muzzleVelocityFps;
    double distBeforeFt = 0;
    double distAfterFt = 0;
    double distanceFt = 0;
    while (rowsFps.size() < tableRows) {
        velocityFps = velocityFps - 2 * halfStepFps;
        double dragA = 0;
        double dragM = 0;
        if (!dragLookup(state, velocityFps, dragA, dragM)) break;
        distBeforeFt = distAfterFt;
        distAfterFt = distAfterFt + stepFactor / (std::pow(velocityFps, dragM - 1) * dragA);
        if (distanceFt > distAfterFt) continue;
        rowsFps.push_back((halfStepFps + velocityFps) - 2 * halfStepFps *
                                                           (distanceFt - distBeforeFt) /
                                                           (distAfterFt - distBeforeFt));
        distanceFt = rowSpacingFt + distanceFt;
    }
    return rowsFps;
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

/*
 * Checks that drag bands fitted from drag-function points survive the trip through table text, a
 * file and the program's loader with no change in any double. Each test puts a .DAT file into its
 * empty current directory, written from a fresh fit or copied from the shipped tables, and then
 * loads it through a ShotState whose model name ends in a plus sign. The loaded rows are compared
 * with bands fitted in memory, and the last test looks them up by velocity.
 */
#include "ToolsTestSupport.h"

#include "drag/Drag.h"
#include "dragfit/TableText.h"
#include "shot/ShotState.h"

#include <gtest/gtest.h>

namespace ballistics::dragfit {
namespace {

using DragTableRoundTrip = InScratchDirectory;

void expectSameBands(const ShotState& state, const std::vector<TableBand>& bands,
                     const std::string& model) {
    EXPECT_EQ(state.rowCount, static_cast<double>(bands.size())) << model;
    // Fatal because the loop indexes both vectors up to bands.size(). It leaves only this helper,
    // so the calling test goes on with its next model.
    ASSERT_EQ(state.dragTable.size(), bands.size()) << model;
    for (std::size_t k = 0; k < bands.size(); ++k) {
        SCOPED_TRACE(model + " row " + std::to_string(k + 1));
        EXPECT_EQ(state.dragTable[k].thresholdFps, bands[k].thresholdFps);
        EXPECT_EQ(state.dragTable[k].dragA, bands[k].dragA);
        EXPECT_EQ(state.dragTable[k].dragM, bands[k].dragM);
    }
}

// The program's own loader reads every digit the converter writes back to the same doubles.
TEST_F(DragTableRoundTrip, GeneratedTablesLoadAsTheFittedBands) {
    for (const std::string& model : allDragFunctions) {
        const std::vector<TableBand> bands = fitBands(dragFunctionPoints(model), defaultFitSettings());
        writeBytes(model + ".DAT", dragTableText(bands));
        ShotState state;
        state.dragModel = model + "+";
        loadDragTable(state);
        EXPECT_EQ(state.tableFileName, model + ".DAT");
        expectSameBands(state, bands, model);
    }
}

TEST_F(DragTableRoundTrip, ShippedTablesLoadAsTheFittedBands) {
    for (const std::string& model : shippedTableModels) {
        std::filesystem::copy_file(shippedTablePath(model), model + ".DAT");
        ShotState state;
        state.dragModel = model + "+";
        loadDragTable(state);
        // Ties the shipped files to the current fit: a change to the fitting or its default
        // settings that moves any value fails here until the files are generated again.
        expectSameBands(state, fitBands(dragFunctionPoints(model), defaultFitSettings()), model);
    }
}

// Between two points the lookup hands out the band through them; below the slowest point the
// exponent-2 band; at 0 ft/s none.
TEST_F(DragTableRoundTrip, LookupOverALoadedTableFindsTheBandOfEachInterval) {
    const std::vector<DragPoint> points = dragFunctionPoints("G1");
    const std::vector<TableBand> bands = fitBands(points, defaultFitSettings());
    writeBytes("G1.DAT", dragTableText(bands));
    ShotState state;
    state.dragModel = "G1+";
    loadDragTable(state);

    for (std::size_t k = 0; k < bands.size(); ++k) {
        // Bands run from fast to slow while the points run from slow to fast, hence the reversed
        // index: with 5 points, band 0 lies between points[3] and points[4], band 3 between
        // points[0] and points[1]. There must be fewer bands than points, or the unsigned index
        // would wrap. The midpoint keeps the lookup off the thresholds, where two bands meet.
        const double slowFps = pointVelocityFps(points[points.size() - 2 - k], defaultFitSettings());
        const double fastFps = pointVelocityFps(points[points.size() - 1 - k], defaultFitSettings());
        double dragA = 0;
        double dragM = 0;
        ASSERT_TRUE(dragLookup(state, (slowFps + fastFps) / 2, dragA, dragM)) << k;
        EXPECT_EQ(dragA, bands[k].dragA) << k;
        EXPECT_EQ(dragM, bands[k].dragM) << k;
    }
    double dragA = 0;
    double dragM = 0;
    ASSERT_TRUE(dragLookup(state, 1, dragA, dragM));
    EXPECT_EQ(dragM, 2);
    EXPECT_FALSE(dragLookup(state, 0, dragA, dragM));
}

}  // namespace
}  // namespace ballistics::dragfit

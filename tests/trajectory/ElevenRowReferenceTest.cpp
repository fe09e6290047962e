#include "base/Fatal.h"
#include "trajectory/Integrator.h"
#include "trajectory/RowTable.h"
#include "trajectory/TableRow.h"

#include "ElevenRowRecord.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace ballistics {
namespace {

using testing::appendHex;

// Writes every value of every row as the row report sees it: the sample, the rowTable entries
// already written for it, and the printed values.
class HexRecorder final : public RunObserver {
public:
    explicit HexRecorder(const ShotState& state) : state_(state) {}
    std::string text;

    void coarseStep() override { text += "warning\n"; }
    void row(const RowSample& sample) override {
        text += "row " + std::to_string(sample.rowIndex);
        appendHex(text, "distanceFt", sample.distanceFt);
        appendHex(text, "velocityFps", sample.rowVelocityFps);
        appendHex(text, "timeS", sample.rowTimeS);
        const RowTableRow& entry = state_.rowTable[static_cast<std::size_t>(sample.rowIndex)];
        appendHex(text, "tableRangeYd", cell(entry, RowColumn::rangeYd));
        appendHex(text, "tableDropIn", cell(entry, RowColumn::dropIn));
        appendHex(text, "tableTimeS", cell(entry, RowColumn::timeS));
        appendHex(text, "tableMidRangeIn", cell(entry, RowColumn::midRangeIn));
        const RowValues values = computeRowValues(sample, state_);
        appendHex(text, "energyFtLb", values.rowEnergyFtLb);
        appendHex(text, "printedDropIn", values.printedDropIn);
        appendHex(text, "driftIn", values.rowDriftIn);
        appendHex(text, "momentumLbS", values.rowMomentumLbS);
        appendHex(text, "pineIn", values.rowPenetrationIn);
        appendHex(text, "taylor", values.taylorIndex);
        appendHex(text, "gameWeightLb", values.optimalGameWeightLb);
        appendHex(text, "arnold", values.arnoldIndex);
        appendHex(text, "waterForceLb", values.waterForceLb);
        text += "\n";
    }

private:
    const ShotState& state_;
};

std::string readReference() {
    std::ifstream in(ELEVEN_ROW_REFERENCE);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The reference was recorded, bit for bit, from the integrator as it was before the row table
// and the printed rows became observers of it; every run, fault and warning must stay the same.
TEST(ElevenRowReference, EveryRowValueIsBitIdenticalToTheRecordedRuns) {
    std::string recorded;
    for (const testing::ReferenceLoad& load : testing::referenceLoads()) {
        ShotState shot = testing::referenceShot(load);
        TrajectoryRun run;
        HexRecorder rows(shot);
        std::string ending;
        try {
            ending = "end " + std::to_string(static_cast<int>(
                                  integrateBallisticTable(shot, run, rows)));
        } catch (const FatalError& error) {
            ending = "fatal " + std::to_string(error.code) + " at " + std::to_string(error.place);
        }
        recorded += "load " + std::string(load.name) + "\n" + rows.text + ending + " steps " +
                    std::to_string(run.stepCount) + "\n";
    }
    const std::string reference = readReference();
    ASSERT_FALSE(reference.empty());
    EXPECT_EQ(reference, recorded);
}

}  // namespace
}  // namespace ballistics

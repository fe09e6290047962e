#include "trajectory/RowTable.h"

#include "base/Checked.h"
#include "base/Place.h"

#include <cmath>

namespace ballistics {

RowTableEntry rowTableEntryOf(const RowSample& sample, const ShotState& state,
                              double cosElevation) {
    const double rangeYd = rowTableRangeYdOf(sample);
    const double velocityLeft =
        checkedDiv(sample.rowVelocityFps, state.startVelocityFps, Place::rowDropFraction);
    return rowTableEntryOf(sample, state, cosElevation, rangeYd, velocityLeft);
}

RowTableRecorder::RowTableRecorder(ShotState& state)
    : state_(state), cosElevation_(std::cos(elevationRadians(state))) {}

void RowTableRecorder::row(const RowSample& sample) {
    const RowTableEntry entry = rowTableEntryOf(sample, state_, cosElevation_);
    RowTableRow& row = state_.rowTable[static_cast<std::size_t>(sample.rowIndex)];
    cell(row, RowColumn::timeS) = entry.timeS;
    cell(row, RowColumn::rangeYd) = entry.rangeYd;
    cell(row, RowColumn::dropIn) = entry.dropIn;
    cell(row, RowColumn::midRangeIn) = entry.midRangeIn;
}

RunEnd integrateBallisticTable(ShotState& state, TrajectoryRun& run, RunObserver& report) {
    BallisticTableRows rows(state);
    RowTableRecorder recorder(state);
    return integrateTrajectory(state, rows, {&recorder, &report}, run);
}

}  // namespace ballistics

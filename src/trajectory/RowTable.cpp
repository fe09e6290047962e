#include "trajectory/RowTable.h"

#include "base/Checked.h"
#include "base/Place.h"

#include <cmath>

namespace ballistics {

RowTableEntry rowTableEntryOf(const RowSample& sample, const ShotState& state,
                              double cosElevation) {
    RowTableEntry entry;
    entry.timeS = sample.rowTimeS;
    entry.rangeYd = checkedDiv(sample.distanceFt, 3.0, Place::rowRange);

    // Drop under gravity with the bracket fitted to the velocity left: 193 in/s^2 at the muzzle.
    const double velocityLeft =
        checkedDiv(sample.rowVelocityFps, state.startVelocityFps, Place::rowDropFraction);
    const double a = velocityLeft * 23.06117 + 106.925;
    const double b = 193 - a;
    const double bracketIn =
        checkedDiv(sample.rowVelocityFps * b, state.startVelocityFps, Place::rowDropRatio) + a;
    const double dropIn =
        checked((sample.rowTimeS * sample.rowTimeS) * bracketIn, Place::rowDropValue);
    entry.dropIn = dropIn * cosElevation;
    entry.midRangeIn =
        checked(sample.rowTimeS * sample.rowTimeS * 48 * cosElevation, Place::rowMidRange);
    return entry;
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

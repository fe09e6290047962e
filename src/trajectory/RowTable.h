#pragma once

#include "shot/ShotState.h"
#include "trajectory/Integrator.h"

namespace ballistics {

/// What one row leaves in rowTable for the sight-in table (the sight-in height is its own).
struct RowTableEntry {
    double rangeYd = 0;
    double dropIn = 0;  // gravity drop, its bracket fitted to the velocity left, across the path
    double timeS = 0;
    double midRangeIn = 0;
};

// The entry of a row; cosElevation is the cosine of elevationRadians(state).
RowTableEntry rowTableEntryOf(const RowSample& sample, const ShotState& state,
                              double cosElevation);

/// Fills rowTable from the rows of a ballistic table run, row by row as they come.
class RowTableRecorder final : public RunObserver {
public:
    explicit RowTableRecorder(ShotState& state);
    void coarseStep() override {}
    void row(const RowSample& sample) override;

private:
    ShotState& state_;
    double cosElevation_;
};

// The eleven-row run of the ballistic table: rowTable filled, then each row handed to `report`.
RunEnd integrateBallisticTable(ShotState& state, TrajectoryRun& run, RunObserver& report);

}  // namespace ballistics

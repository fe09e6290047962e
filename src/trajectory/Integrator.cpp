#include "trajectory/Integrator.h"

#include "base/Checked.h"
#include "base/Place.h"
#include "drag/Drag.h"

#include <cmath>

namespace ballistics {

namespace {


void startRun(const ShotState& state, TrajectoryRun& run) {
    run = TrajectoryRun{};
    run.velocityFps = state.halfStepFps + state.startVelocityFps;
    run.distanceFt = 0;
    run.stepFactor = state.halfStepFps * 2 * state.bcModified;
}

// Distance and time over one 2 ft/s drop of velocity, with the velocity held at its mid value.
void addStepDistanceAndTime(TrajectoryRun& run) {
    const double distancePower =
        checkedPow(run.velocityFps, run.dragM - 1, Place::stepDistancePower);
    run.distBeforeFt = run.distAfterFt;
    const double distanceDivisor = checked(distancePower * run.dragA, Place::stepDistanceDivisor);
    run.distAfterFt = checked(
        run.distAfterFt + checkedDiv(run.stepFactor, distanceDivisor, Place::stepDistance),
        Place::stepDistanceSum);

    const double timePower = checkedPow(run.velocityFps, run.dragM, Place::stepTimePower);
    run.timeBeforeS = run.timeAfterS;
    const double timeDivisor = checked(timePower * run.dragA, Place::stepTimeDivisor);
    run.timeAfterS =
        checked(run.timeAfterS + checkedDiv(run.stepFactor, timeDivisor, Place::stepTime),
                Place::stepTimeSum);
}

void applyGravityAlongPath(const ShotState& state, TrajectoryRun& run, double sinElevation) {
    run.gravityLossFps =
        checked(sinElevation * (run.timeAfterS * state.gravityFps2), Place::stepGravityLoss);
    // On a level path the loss is exactly 0 and the velocity would not change; leaving the
    // subtraction out keeps the next step's velocity independent of this step's time, so that
    // consecutive steps can overlap.
    if (sinElevation != 0)
        run.velocityFps = run.velocityFps - (run.gravityLossFps - run.prevGravityLossFps);
    run.prevGravityLossFps = run.gravityLossFps;

    // Below 2 ft/s a shot fired upwards has topped out: distance and time count again from the
    // apex, once per run, while the row due next stays where it was.
    if (run.velocityFps < 2 && run.apexPassed == 0) {
        run.timeAfterS = 0;
        run.timeBeforeS = 0;
        run.distAfterFt = 0;
        run.distBeforeFt = 0;
        run.velocityFps = 10;
        run.gravityLossFps = 0;
        run.prevGravityLossFps = 0;
        run.apexPassed = 1;
    }
}

long rowIndexOf(const ShotState& state, double distanceFt) {
    const long rowIndex = roundToWhole(
        checkedDiv(distanceFt, state.rangeScale * 150, Place::rowIndexRatio), Place::rowIndexRound);
    if (rowIndex < 0 || rowIndex >= rowTableRows)
        raiseFatal(errIndexOutOfRange, Place::rowIndexTable);
    return rowIndex;
}

// Takes the row at distanceFt from the current step (interpolated, or extrapolated when the
// row lies before the step), writes its rowTable entries and hands it on. Returns true when the
// next row would lie beyond the maximum range.
bool takeRow(ShotState& state, TrajectoryRun& run, RunObserver& observer, double cosElevation) {
    const double stepSpanFt = run.distAfterFt - run.distBeforeFt;
    const double intoStepFt = run.distanceFt - run.distBeforeFt;

    RowSample sample;
    sample.distanceFt = run.distanceFt;
    sample.rowVelocityFps =
        (state.halfStepFps + run.velocityFps) -
        checkedDiv(2 * state.halfStepFps * intoStepFt, stepSpanFt, Place::rowVelocity);
    sample.rowTimeS =
        run.timeBeforeS +
        checkedDiv(intoStepFt * (run.timeAfterS - run.timeBeforeS), stepSpanFt, Place::rowTime);
    sample.rowIndex = static_cast<int>(rowIndexOf(state, run.distanceFt));

    auto& row = state.rowTable[static_cast<std::size_t>(sample.rowIndex)];
    row[rowTimeS] = sample.rowTimeS;
    row[rowRangeYd] = checkedDiv(run.distanceFt, 3.0, Place::rowRange);

    // Drop under gravity with the bracket fitted to the velocity left: 193 in/s^2 at the muzzle.
    const double velocityLeft =
        checkedDiv(sample.rowVelocityFps, state.startVelocityFps, Place::rowDropFraction);
    const double a = velocityLeft * 23.06117 + 106.925;
    const double b = 193 - a;
    const double bracketIn =
        checkedDiv(sample.rowVelocityFps * b, state.startVelocityFps, Place::rowDropRatio) + a;
    const double dropIn =
        checked((sample.rowTimeS * sample.rowTimeS) * bracketIn, Place::rowDropValue);
    row[rowDropIn] = dropIn * cosElevation;
    row[rowMidRangeIn] =
        checked(sample.rowTimeS * sample.rowTimeS * 48 * cosElevation, Place::rowMidRange);

    observer.row(sample);

    run.distanceFt = checked(150 * state.rangeScale + run.distanceFt, Place::rowNextDistance);
    return run.distanceFt > checked(1500 * state.rangeScale + 0.1, Place::rowLastDistance);
}

}  // namespace

RunEnd integrateTrajectory(ShotState& state, TrajectoryRun& run, RunObserver& observer) {
    startRun(state, run);
    const double elevationRad = checkedDiv(state.elevationDeg, 57.2958, Place::elevationRadians);
    const double sinElevation = std::sin(elevationRad);
    const double cosElevation = std::cos(elevationRad);
    const bool coefficientMode = state.bcCalcMode == 1;
    const DragLaw dragLaw = resolveDragLaw(state);

    for (;;) {
        if (run.stepCount == maxVelocitySteps) return RunEnd::StepBudgetSpent;
        ++run.stepCount;

        run.velocityFps = run.velocityFps - 2 * state.halfStepFps;
        // The previous step already reached past the row due next.
        if (run.distanceFt != 0 && run.distanceFt <= run.distAfterFt) observer.coarseStep();
        if (!lookupDragBand(dragLaw, state, run.velocityFps, run.dragA, run.dragM))
            return RunEnd::NoBand;

        addStepDistanceAndTime(run);
        if (state.gravityAlongPath != 0) applyGravityAlongPath(state, run, sinElevation);

        if (coefficientMode) {
            if (run.velocityFps <= state.finalVelocityFps) return RunEnd::FinalVelocity;
            continue;
        }
        if (run.distanceFt > run.distAfterFt) continue;
        if (takeRow(state, run, observer, cosElevation)) return RunEnd::AfterLastRow;
    }
}

}  // namespace ballistics

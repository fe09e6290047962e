#pragma once

#include "shot/ShotState.h"

namespace ballistics {

/// The working values of one velocity-stepped flight, set up afresh for every run.
struct TrajectoryRun {
    double velocityFps = 0;         // mid velocity of the step; after gravity, the carried value
    double stepFactor = 0;          // 2 x halfStepFps x bcModified
    double dragA = 0;               // retardation law of the current band
    double dragM = 0;
    double distBeforeFt = 0;        // path distance at the start and end of the current step
    double distAfterFt = 0;
    double timeBeforeS = 0;         // time of flight at the start and end of the current step
    double timeAfterS = 0;
    double gravityLossFps = 0;      // velocity lost to gravity along the path up to timeAfterS
    double prevGravityLossFps = 0;
    double apexPassed = 0;          // 1 once the apex reset has happened
    double distanceFt = 0;          // distance of the next row still to be taken
    long stepCount = 0;             // velocity steps taken so far
};

/// One table row as the integrator hands it on.
struct RowSample {
    int rowIndex = 0;
    double distanceFt = 0;
    double rowVelocityFps = 0;
    double rowTimeS = 0;
};

/// How a run ended.
enum class RunEnd {
    AfterLastRow,     // the next row would lie beyond the maximum range
    NoBand,           // the drag model has no band for the velocity
    StepBudgetSpent,  // the step budget ran out; handled like NoBand
    FinalVelocity,    // coefficient mode: the velocity fell to the final velocity
};

// A run never takes more velocity steps than this: near 1E16 ft/s a 2 ft/s step no longer
// lowers the velocity, and a tiny coefficient on a downward path creeps forward by micro-feet.
inline constexpr long maxVelocitySteps = 10'000'000;

/// Receives what a run produces; the integrator itself never prints.
class RunObserver {
public:
    virtual ~RunObserver() = default;
    // The previous step already reached past the row due next, so it will be extrapolated.
    virtual void coarseStep() = 0;
    // A row whose rowTable entries have just been written.
    virtual void row(const RowSample& sample) = 0;
};

// Flies the bullet of `state` from startVelocityFps down in steps of 2 x halfStepFps, writing the
// rows of rowTable (table mode) or stopping at finalVelocityFps (coefficient mode). `run` holds
// the working values on return, so a coefficient report can read the last step.
RunEnd integrateTrajectory(ShotState& state, TrajectoryRun& run, RunObserver& observer);

}  // namespace ballistics

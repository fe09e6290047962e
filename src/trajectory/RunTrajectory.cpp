#include "base/Signals.h"
#include "trajectory/CoefficientReport.h"
#include "trajectory/Integrator.h"
#include "trajectory/RowTable.h"
#include "trajectory/TableRow.h"
#include "trajectory/Trajectory.h"

namespace ballistics {

namespace {

// Prints the ballistic table while the integrator flies.
class TablePrinter final : public RunObserver {
public:
    TablePrinter(const ShotState& state, Console& console) : state_(state), console_(console) {}

    void coarseStep() override {
        console_.bell();
        console_.printText("DECREASE VI VARIABLE IN LINE 170");
        console_.endLine();
    }

    void row(const RowSample& sample) override {
        printTableRow(console_, sample, computeRowValues(sample, state_), state_.stopIndexChoice);
        console_.flushOnTerminal();
        stopIfSignalled();
    }

private:
    const ShotState& state_;
    Console& console_;
};

}  // namespace

Stage runTrajectory(ShotState& state, Console& console) {
    TrajectoryRun run;
    TablePrinter printer(state, console);
    // The header stays on screen while a long run takes its first steps.
    console.flushOnTerminal();
    switch (integrateBallisticTable(state, run, printer)) {
        case RunEnd::AfterLastRow:
        case RunEnd::NoBand:
        case RunEnd::StepBudgetSpent:
            // In coefficient mode too: no coefficient, the mode stays on.
            return Stage::SightInFull;
        case RunEnd::FinalVelocity:
            reportBallisticCoefficient(state, console, run.velocityFps, run.distBeforeFt,
                                       run.distAfterFt);
            return Stage::Menu;
    }
    return Stage::Menu;
}

}  // namespace ballistics

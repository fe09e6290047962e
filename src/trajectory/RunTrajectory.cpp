#include "base/NotedSignal.h"
#include "trajectory/CoefficientReport.h"
#include "trajectory/Integrator.h"
#include "trajectory/RowTable.h"
#include "trajectory/SessionReports.h"
#include "trajectory/TableRow.h"
#include "trajectory/Trajectory.h"

#include <string>
#include <utility>
#include <vector>

namespace ballistics {

namespace {

// Prints the ballistic table while the integrator flies.
class TablePrinter final : public RunObserver {
public:
    TablePrinter(const ShotState& state, Console& console, bool keepRows)
        : state_(state), console_(console), keepRows_(keepRows) {}

    void coarseStep() override {
        console_.bell();
        console_.printText("DECREASE VI VARIABLE IN LINE 170");
        console_.endLine();
    }

    // The rows as printed, for the session's record.
    std::vector<PrintedRow> printed;

    void row(const RowSample& sample) override {
        const RowValues values = computeRowValues(sample, state_);
        // The text is kept only for a session's record.
        std::string text;
        printTableRow(console_, sample, values, state_.stopIndexChoice,
                      keepRows_ ? &text : nullptr);
        if (keepRows_) printed.push_back({sample, values, std::move(text)});
        console_.flushOnTerminal();
        stopIfSignalled();
    }

private:
    const ShotState& state_;
    Console& console_;
    bool keepRows_;
};

}  // namespace

Stage runTrajectory(ShotState& state, Console& console, SessionReports* reports) {
    TrajectoryRun run;
    TablePrinter printer(state, console, reports != nullptr);
    // The header stays on screen while a long run takes its first steps.
    console.flushOnTerminal();
    switch (integrateBallisticTable(state, run, printer)) {
        case RunEnd::AfterLastRow:
        case RunEnd::NoBand:
        case RunEnd::StepBudgetSpent:
            // In coefficient mode too: no coefficient, the mode stays on.
            if (reports != nullptr && !printer.printed.empty())
                reports->ballisticTable(state, printer.printed);
            return Stage::SightInFull;
        case RunEnd::FinalVelocity: {
            const CoefficientFound found = reportBallisticCoefficient(
                state, console, run.velocityFps, run.distBeforeFt, run.distAfterFt);
            if (reports != nullptr) reports->coefficientSearch(state, found);
            return Stage::Menu;
        }
    }
    return Stage::Menu;
}

}  // namespace ballistics

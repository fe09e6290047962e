#include "console/Lines.h"
#include "console/Prompt.h"
#include "trajectory/IndexColumns.h"
#include "trajectory/Trajectory.h"

namespace ballistics {

// The choice is stored as typed, fractions and numbers outside 1 to 4 included: the table then
// shows no index column.
Stage chooseStopIndex(ShotState& state, Console& console) {
    console.endLine();
    for (const IndexColumn& column : indexColumns) printLine(console, column.menuLine);
    promptWithDefault(console, "ENTER CHOICE ", state.stopIndexChoice);
    console.endLine();
    return Stage::Menu;
}

}  // namespace ballistics

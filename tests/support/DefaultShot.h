#pragma once

#include "StageHarness.h"
#include "app/Program.h"
#include "shot/ShotState.h"
#include "shot/Stage.h"

#include <string>

namespace ballistics::testing {

// The state the program's own first pass leaves when every question is answered with an empty
// reply, up to (not including) the stage `stop`.
inline ShotState firstPassUpTo(Stage stop) {
    ShotState shot;
    ScriptedConsole io(std::string(40, '\n'));
    for (Stage stage = Stage::NewCartridge; stage != stop;)
        stage = ballistics::runStage(stage, shot, io.console());
    return shot;
}

// Every default accepted: G1, 30-06, 150 gr, 0.308 in, coefficient 0.4 in standard air, 10 mph
// from broadside, 500 yd, 2800 ft/s, elevation 0; the table header not yet printed.
inline ShotState defaultShot() { return firstPassUpTo(Stage::TableHeader); }

// The same after the table header, which keeps the form factor of the coefficient.
inline ShotState defaultShotAfterHeader() { return firstPassUpTo(Stage::TrajectoryRun); }

}  // namespace ballistics::testing

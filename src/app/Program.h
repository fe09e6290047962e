#pragma once

#include "console/Console.h"
#include "shot/ShotState.h"
#include "shot/Stage.h"

namespace ballistics {

// Stage 2: the reset of a new cartridge and the title.
Stage newCartridgeReset(ShotState& state, Console& console);
// Stage 11: the command menu; returns the stage of the command chosen.
Stage commandMenu(ShotState& state, Console& console);
// Runs one stage and returns the next.
Stage runStage(Stage stage, ShotState& state, Console& console);
// The whole program from the start values to its end; returns the exit status.
int runProgram(Console& console);

}  // namespace ballistics

#pragma once

#include "console/Console.h"
#include "shot/ShotState.h"
#include "shot/Stage.h"

namespace ballistics {

// Stage 4 from its start: standard air of the model, standard-wind question, wind, crosswind.
Stage enterWindFull(ShotState& state, Console& console);
// The W command: stage 4 from "WIND SPEED (MPH) = ", then on to the maximum range.
Stage enterWindByCommand(ShotState& state, Console& console);
// Stage 5: cartridge questions.
Stage enterCartridge(ShotState& state, Console& console);
// Stage 6 from the standard-metro question.
Stage enterAtmosphereFull(ShotState& state, Console& console);
// Stage 6 from "ALTITUDE (FEET) = " (the A command).
Stage enterAirValues(ShotState& state, Console& console);
// Stage 7 from "MAX RANGE (YARDS) = ".
Stage enterMaxRange(ShotState& state, Console& console);
// Stage 7 from the range scale, without the max-range question (coefficient mode after the air).
Stage enterRangeScale(ShotState& state, Console& console);
// Stage 7 from the velocity question as the V command enters it.
Stage enterVelocityByCommand(ShotState& state, Console& console);

}  // namespace ballistics

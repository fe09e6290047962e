#pragma once

#include "console/Console.h"
#include "shot/ShotState.h"

namespace ballistics {

// The coefficient that makes the bullet lose the measured velocity over bcRangeFt, from the last
// step of a flight with a coefficient of 1; prints the report and makes it the cartridge's
// coefficient, ending coefficient mode.
void reportBallisticCoefficient(ShotState& state, Console& console, double velocityFps,
                                double distBeforeFt, double distAfterFt);

}  // namespace ballistics

#pragma once

#include "console/Console.h"
#include "shot/ShotState.h"

#include <string>

namespace ballistics {

/// What the coefficient report printed besides the state's new coefficient and form factor.
struct CoefficientFound {
    double sectionalDensity = 0;
    std::string text;  // the three report lines as printed, each with its line end
};

// The coefficient that makes the bullet lose the measured velocity over bcRangeFt, from the last
// step of a flight with a coefficient of 1; prints the report and makes it the cartridge's
// coefficient, ending coefficient mode.
CoefficientFound reportBallisticCoefficient(ShotState& state, Console& console,
                                            double velocityFps, double distBeforeFt,
                                            double distAfterFt);

}  // namespace ballistics

/*
 * Copies a shot's load and air into flight inputs, deriving both speeds of sound by one formula so
 * that their ratio preserves the Mach number.
 */
#include "flight/FlightInputs.h"

#include <cmath>

namespace ballistics {

// Below -459.4 F the root's argument is negative and the result NaN; 59 F gives about 1116.1 ft/s.
double speedOfSoundFps(double temperatureF) {
    // 459.4 + degrees F is the absolute temperature in degrees Rankine, as the header takes it.
    return std::sqrt(459.4 + temperatureF) * 49.02;
}

FlightInputs flightInputsOf(const ShotState& state, const DragFunction& drag) {
    // The step budget and tolerance keep their defaults, as nothing below sets them.
    FlightInputs inputs;
    inputs.muzzleVelocityFps = state.muzzleVelocityFps;
    inputs.coefficient = state.bcModified;
    inputs.drag = &drag;
    inputs.airSpeedOfSoundFps = speedOfSoundFps(state.temperatureF);
    inputs.standardSpeedOfSoundFps = speedOfSoundFps(59 + state.ingallsAtmosphere);
    inputs.windSpeedMph = state.windSpeedMph;
    inputs.windAngleDeg = state.windAngleDeg;
    inputs.elevationDeg = state.elevationDeg;
    inputs.sightHeightIn = state.sightHeightIn;
    inputs.gravityFps2 = state.gravityFps2;
    return inputs;
}

}  // namespace ballistics

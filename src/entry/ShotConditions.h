#pragma once

#include "shot/ShotState.h"

namespace ballistics {

// The values the entry dialogues work out from their replies, for a shot described without the
// dialogue. Each raises the fatal error report where the dialogue would.

// crosswindFps from windSpeedMph and windAngleDeg (0 degrees: straight from the side).
void computeCrosswind(ShotState& state);
// bcModified from the sectional density and formFactor, for a coefficient given as unknown.
void coefficientFromFormFactor(ShotState& state);
// stdTemperatureF and stdPressureInHg at altitudeFt for the model's sea-level standard.
void computeStandardAtAltitude(ShotState& state);
// densityRatio from altitudeFt, temperatureF and pressureInHg (after computeStandardAtAltitude).
void computeDensityRatio(ShotState& state);

// bcModified: bcStandard in the air of densityRatio.
void correctCoefficientForAir(ShotState& state);

// bulletWeightLb from bulletWeightGr.
void takeBulletWeightLb(ShotState& state);
// bcStandard and bcEntered: the coefficient just taken, the start of the next air correction
// and the default of the next question.
void keepCoefficient(ShotState& state);
// rangeScale, the row spacing over 500 yards, from maxRangeYd.
void takeRangeScale(ShotState& state);
// The run starts at the muzzle velocity, gravity straight across the path.
void startAtMuzzle(ShotState& state);

}  // namespace ballistics

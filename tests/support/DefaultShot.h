#pragma once

#include "shot/ShotState.h"

namespace ballistics::testing {

// The shot state after a first pass with every default accepted: G1, 30-06, 150 gr, 0.308 in,
// coefficient 0.4 in standard air, 10 mph from broadside, 500 yd, 2800 ft/s, elevation 0.
inline ShotState defaultShot() {
    ShotState shot;
    shot.dragModel = "G1";
    shot.bulletWeightLb = shot.bulletWeightGr / 7000;
    shot.bcModified = 0.4;
    shot.bcStandard = 0.4;
    shot.bcEntered = 0.4;
    shot.temperatureF = 59;
    shot.pressureInHg = 29.53;
    shot.crosswindFps = 10 * 88.0 / 60;
    shot.rangeScale = shot.maxRangeYd / 500;
    shot.startVelocityFps = shot.muzzleVelocityFps;
    shot.gravityAlongPath = 1;
    return shot;
}

}  // namespace ballistics::testing

#pragma once

#include "console/Console.h"
#include "shot/ShotState.h"
#include "shot/Stage.h"

namespace ballistics {

// The R dialogue. Returns Stage::Menu.
Stage runRecoilCalculator(ShotState& state, Console& console);
// The B dialogue. Returns Stage::Menu.
Stage runBulletWeightCalculator(ShotState& state, Console& console);

}  // namespace ballistics

#pragma once

#include "app/ShotState.h"
#include "app/Stage.h"
#include "console/Console.h"

namespace ballistics {

// The R dialogue. Returns Stage::Menu.
Stage runRecoilCalculator(ShotState& state, Console& console);
// The B dialogue. Returns Stage::Menu.
Stage runBulletWeightCalculator(ShotState& state, Console& console);

}  // namespace ballistics

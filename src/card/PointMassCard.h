#pragma once

#include "card/Load.h"
#include "card/RangeCard.h"
#include "card/SightAngles.h"
#include "shot/ShotState.h"

namespace ballistics {

// The come-up and drift angles of a row and their clicks, in the card's unit, `click` the
// card's click divisor made once for all its rows, by `arcTangent`; none at the muzzle. Throws
// CardFailure (exitUsage) when the click is too fine to count them.
void fillRowAngles(CardRow& row, const CardSettings& settings, const ClickDivisor& click,
                   ArcTangent arcTangent);

// The card flown as a point mass: the load taken as the dialogue takes it, the rifle zeroed on
// the flat without wind, then fired along the line of sight at the load's elevation. `state`
// holds what was taken when a fault is raised, for the explanation.
RangeCard flyPointMassCard(ShotState& state, const Load& load, const CardSettings& settings);

}  // namespace ballistics

#pragma once

#include "base/Place.h"
#include "card/Load.h"

namespace ballistics {

// The angle under which a height shows at a range, in the sight's unit: the come-up of a path
// height (with its sign turned) or the angle of a drift.
double angleOf(double heightIn, double rangeYd, AngleUnit unit, Place place);

// An angle in one sight unit given in another: MOA of mil, or mil of MOA.
double angleInUnit(double angle, AngleUnit from, AngleUnit to);

// Whether the whole clicks of a finite angle can be counted: fewer than 2^31 of them.
bool clicksCountable(double angle, double clickValue);

// The whole clicks nearest an angle, halves away from zero, the same for a hold up and a hold
// down. An angle too large for the clicks raises the fatal error report at `place`.
long clicksOf(double angle, double clickValue, Place place);

}  // namespace ballistics

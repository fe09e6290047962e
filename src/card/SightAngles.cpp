#include "card/SightAngles.h"

#include "base/Checked.h"

#include <cmath>

namespace ballistics {

double angleInUnit(double angle, AngleUnit from, AngleUnit to) {
    if (from == to) return angle;
    const double radians = from == AngleUnit::moa ? angle / 60 * (std::numbers::pi / 180)
                                                  : angle / 1000;
    return to == AngleUnit::moa ? radians * (180 / std::numbers::pi) * 60 : radians * 1000;
}

long checkedClicksOf(double angle, double clickValue, Place place) {
    const double checkedClicks = checkedDiv(angle, clickValue, place);
    return std::signbit(checkedClicks) ? -roundToWhole(-checkedClicks, place)
                                       : roundToWhole(checkedClicks, place);
}

}  // namespace ballistics

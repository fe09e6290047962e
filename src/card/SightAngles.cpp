#include "card/SightAngles.h"

#include "base/Checked.h"

#include <cmath>
#include <numbers>

namespace ballistics {

double angleOf(double heightIn, double rangeYd, AngleUnit unit, Place place) {
    const double radians = std::atan(checkedDiv(heightIn, rangeYd * 36, place));
    return unit == AngleUnit::moa ? radians * (180 / std::numbers::pi) * 60 : radians * 1000;
}

double angleInUnit(double angle, AngleUnit from, AngleUnit to) {
    if (from == to) return angle;
    const double radians = from == AngleUnit::moa ? angle / 60 * (std::numbers::pi / 180)
                                                  : angle / 1000;
    return to == AngleUnit::moa ? radians * (180 / std::numbers::pi) * 60 : radians * 1000;
}

bool clicksCountable(double angle, double clickValue) {
    return std::fabs(angle / clickValue) + 0.5 < 2147483648.0;
}

long clicksOf(double angle, double clickValue, Place place) {
    const double clicks = angle / clickValue;
    const double halfUp = std::fabs(clicks) + 0.5;
    // The rounding of roundToWhole, floor(x + 0.5), taken by a conversion that truncates:
    // where every operand is finite, the divisor not 0 and the result far from overflowing,
    // the checked way below would give the same whole number without a fault.
    if (std::isfinite(angle) && std::isfinite(clickValue) && clickValue != 0 &&
        halfUp < 2147483647.0) {
        const auto whole = static_cast<long>(halfUp);
        return std::signbit(clicks) ? -whole : whole;
    }
    const double checkedClicks = checkedDiv(angle, clickValue, place);
    return std::signbit(checkedClicks) ? -roundToWhole(-checkedClicks, place)
                                       : roundToWhole(checkedClicks, place);
}

}  // namespace ballistics

#include "card/SightAngles.h"

#include "base/Checked.h"

#include <cmath>

namespace ballistics {

long checkedClicksOf(double angle, double clickValue, Place place) {
    const double checkedClicks = checkedDiv(angle, clickValue, place);
    return std::signbit(checkedClicks) ? -roundToWhole(-checkedClicks, place)
                                       : roundToWhole(checkedClicks, place);
}

}  // namespace ballistics

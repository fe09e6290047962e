#include "flight/DragFunction.h"

#include <cmath>

namespace ballistics {

BandDrag::BandDrag(const ShotState& state) : state_(state), law_(resolveDragLaw(state)) {}

std::optional<double> BandDrag::retardationFps2(double standardAirSpeedFps) const {
    double dragA = 0;
    double dragM = 0;
    if (!lookupDragBand(law_, state_, standardAirSpeedFps, lastBand_, dragA, dragM))
        return std::nullopt;
    return dragA * std::pow(standardAirSpeedFps, dragM);
}

}  // namespace ballistics

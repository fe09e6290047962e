#pragma once

#include "flight/FlightInputs.h"

#include <optional>

namespace ballistics {

// Both searches fly with a level line of sight in the load's air and without wind, whatever
// elevation and wind the inputs give: the rifle is zeroed on the flat, then fired at the angle.

// The bore angle above the line of sight at which the path crosses the line of sight within
// zeroPathToleranceIn at zeroRangeFt (more than 0).
inline constexpr double zeroPathToleranceIn = 1e-4;
struct ZeroSolution {
    double boreAngleRad = 0;
    double pathHeightIn = 0;  // what is left at the zero range
    int flights = 0;
};
// Nothing when no bore angle up to 45 degrees reaches the zero range on the line of sight.
std::optional<ZeroSolution> zeroBoreAngle(const FlightInputs& inputs, double zeroRangeFt);

// The farthest zero for which the path never rises more than pointBlankHeightIn above the line
// of sight: the far crossing of the path whose highest point is that height.
struct PointBlankZero {
    double zeroRangeFt = 0;
    double boreAngleRad = 0;
    double highestPathIn = 0;
    double highestAtFt = 0;  // where the path is highest
};
std::optional<PointBlankZero> proposePointBlankZero(const FlightInputs& inputs,
                                                    double pointBlankHeightIn);

}  // namespace ballistics

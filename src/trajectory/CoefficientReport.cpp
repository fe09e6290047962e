#include "trajectory/CoefficientReport.h"

#include "base/Checked.h"
#include "base/Place.h"
#include "console/FormatFixed.h"
#include "console/Lines.h"

#include <string>
#include <string_view>

namespace ballistics {

CoefficientFound reportBallisticCoefficient(ShotState& state, Console& console,
                                            double velocityFps, double distBeforeFt,
                                            double distAfterFt) {
    // The step began at halfStepFps above its mid velocity and spans 2 x halfStepFps.
    const double finalDistanceFt =
        distBeforeFt +
        checkedDiv(((state.halfStepFps + velocityFps) - state.finalVelocityFps) *
                       (distAfterFt - distBeforeFt),
                   2 * state.halfStepFps, Place::coefficientDistanceStep);

    // Distance per velocity step grows in proportion to the coefficient, and the flight used 1.
    state.bcModified = checkedDiv(
        checkedDiv(state.bcRangeFt, finalDistanceFt, Place::coefficientPerDistance),
        state.densityRatio, Place::coefficientPerDensity);

    const double diameterSqIn = checked(state.bulletDiameterIn * state.bulletDiameterIn,
                                        Place::coefficientDiameterSquared);
    const double sectionalDensity =
        checkedDiv(state.bulletWeightLb, diameterSqIn, Place::coefficientFormDensity);
    state.formFactor = checkedDiv(sectionalDensity, state.bcModified, Place::coefficientFormFactor);

    CoefficientFound found{sectionalDensity, {}};
    const auto printLine = [&](std::string_view label, double value, int intDigits,
                               int decimals) {
        printLabelledFixed(console, label, value, intDigits, decimals);
        found.text += std::string(label) + formatFixed(value, intDigits, decimals) + "\n";
    };
    console.endLine();
    printLine("BALLISTIC COEFFICIENT= ", state.bcModified, 1, 4);
    printLine("FORM FACTOR= ", state.formFactor, 1, 3);
    printLine("SECTIONAL DENSITY= ", sectionalDensity, 1, 3);
    console.endLine();

    state.bcStandard = state.bcModified;
    state.bcCalcMode = 0;
    return found;
}

}  // namespace ballistics

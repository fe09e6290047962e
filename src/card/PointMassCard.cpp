#include "card/PointMassCard.h"

#include "card/CardFailure.h"
#include "card/NumberArgument.h"
#include "flight/DragFunction.h"
#include "flight/FlightInputs.h"
#include "flight/PointMass.h"
#include "flight/Zeroing.h"
#include "trajectory/TableRow.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace ballistics {

namespace {

constexpr double feetPerYard = 3;

struct Zero {
    double rangeYd = 0;
    double boreAngleRad = 0;
};

// The zero range given, or the farthest one that keeps the path within the point-blank
// height, whatever the card's length.
Zero zeroOf(const FlightInputs& inputs, const Load& load) {
    if (load.zeroRangeYd) {
        const std::optional<ZeroSolution> zero =
            zeroBoreAngle(inputs, feetPerYard * *load.zeroRangeYd);
        if (!zero)
            throw CardFailure{"the bullet does not reach the zero range (--zero)",
                              exitFatalReport};
        return {*load.zeroRangeYd, zero->boreAngleRad};
    }
    const std::optional<PointBlankZero> proposed =
        proposePointBlankZero(inputs, load.pointBlankIn);
    if (!proposed)
        throw CardFailure{"no zero range keeps the path within the point-blank height "
                          "(--point-blank): give --zero",
                          exitFatalReport};
    return {proposed->zeroRangeFt / feetPerYard, proposed->boreAngleRad};
}

std::string roundedText(double value, double step) {
    return fullPrecision(std::round(value / step) * step);
}

// Why and where the flight ended before the card's last row.
std::string endNoteOf(const PointMassFlight& flight, const std::vector<double>& rangesYd) {
    std::string why;
    switch (flight.end) {
        case FlightEnd::ReachedAll: return "";
        case FlightEnd::BelowDragModel:
            why = "THE BULLET SLOWS BELOW THE DRAG MODEL'S VELOCITIES";
            break;
        case FlightEnd::StepBudgetSpent:
            why = "THE FLIGHT'S BUDGET OF " + std::to_string(defaultFlightStepBudget) +
                  " STEPS RUNS OUT";
            break;
        case FlightEnd::RangeNoLongerGained:
            why = "THE BULLET GAINS NO MORE RANGE ALONG THE LINE OF SIGHT";
            break;
    }
    const std::string lastRow =
        flight.rows.empty() ? "NO ROW" : "THE " + roundedText(rangesYd[flight.rows.size() - 1], 0.1) + " YD ROW";
    return "ENDS AT " + lastRow + ": " + why + " AT " +
           roundedText(flight.lastSlantRangeFt / feetPerYard, 0.1) + " YD, " +
           roundedText(flight.lastVelocityFps, 0.1) + " FT/S";
}

// The row at `rangeYd` as asked, not as worked back from feet.
CardRow cardRowOf(double rangeYd, const FlightRow& flown, const ShotState& state,
                  const CardSettings& settings) {
    CardRow row;
    row.rangeYd = rangeYd;
    row.velocityFps = flown.velocityFps;
    row.energyFtLb = rowEnergyFtLb(flown.velocityFps, state);
    row.dropIn = flown.dropIn;
    row.pathHeightIn = flown.pathHeightIn;
    row.driftIn = flown.driftIn;
    row.timeS = flown.timeS;
    fillRowAngles(row, settings);
    return row;
}

}  // namespace

RangeCard flyPointMassCard(ShotState& state, const Load& load, const CardSettings& settings) {
    RangeCard card;
    card.load = load;
    card.settings = settings;
    takeLoad(state, load, settings.tablesFolder);
    card.bcModified = state.bcModified;
    card.dragModel = state.dragModel;

    const BandDrag drag(state);
    const FlightInputs inputs = flightInputsOf(state, drag);
    const Zero zero = zeroOf(inputs, load);
    card.zeroRangeYd = zero.rangeYd;

    const std::vector<double> rangesYd = cardRangesOf(load, settings);
    std::vector<double> rangesFt;
    rangesFt.reserve(rangesYd.size());
    for (double rangeYd : rangesYd) rangesFt.push_back(feetPerYard * rangeYd);
    const PointMassFlight flight = flyPointMass(inputs, zero.boreAngleRad, rangesFt);

    card.rows.reserve(flight.rows.size());
    for (std::size_t k = 0; k < flight.rows.size(); ++k)
        card.rows.push_back(cardRowOf(rangesYd[k], flight.rows[k], state, settings));
    card.endsEarly = flight.end != FlightEnd::ReachedAll;
    card.endNote = endNoteOf(flight, rangesYd);
    return card;
}

}  // namespace ballistics

#include "card/RangeCard.h"

#include "base/Checked.h"
#include "base/Fatal.h"
#include "base/Place.h"
#include "card/CardFailure.h"
#include "trajectory/FatalExplanation.h"
#include "trajectory/RowTable.h"
#include "trajectory/SightIn.h"
#include "trajectory/TableRow.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace ballistics {

namespace {

// Keeps every row in the order the run hands them on.
class SampleKeeper final : public RunObserver {
public:
    std::vector<RowSample> samples;
    void coarseStep() override {}
    void row(const RowSample& sample) override { samples.push_back(sample); }
};

// The proposal of a zero range reads only what the recorder keeps in rowTable.
class NoReport final : public RunObserver {
public:
    void coarseStep() override {}
    void row(const RowSample&) override {}
};

// The angle under which a height shows at a range, in the card's unit.
double angleOf(double heightIn, double rangeYd, AngleUnit unit, Place place) {
    const double radians = std::atan(checkedDiv(heightIn, rangeYd * 36, place));
    return unit == AngleUnit::moa ? radians * (180 / std::numbers::pi) * 60 : radians * 1000;
}

long clicksOf(double angle, double clickValue, Place place) {
    // Halves go away from zero, the same for a hold up and a hold down.
    const double clicks = checkedDiv(angle, clickValue, place);
    return std::signbit(clicks) ? -roundToWhole(-clicks, place) : roundToWhole(clicks, place);
}

// The rows' distances with the zero range among them, rising and each once.
std::vector<double> plannedDistancesFt(const std::vector<double>& rangesYd, double zeroRangeYd) {
    std::vector<double> distancesFt;
    distancesFt.reserve(rangesYd.size() + 1);
    for (double rangeYd : rangesYd) distancesFt.push_back(3 * rangeYd);
    const double zeroFt = 3 * zeroRangeYd;
    const auto place = std::lower_bound(distancesFt.begin(), distancesFt.end(), zeroFt);
    if (place == distancesFt.end() || *place != zeroFt) distancesFt.insert(place, zeroFt);
    return distancesFt;
}

// The run hands on the planned rows in order, so the sample of a planned distance sits at the
// distance's place in the plan, or is missing when the run ended before it.
const RowSample* sampleAt(const std::vector<RowSample>& samples,
                          const std::vector<double>& distancesFt, double distanceFt) {
    const auto planned = std::lower_bound(distancesFt.begin(), distancesFt.end(), distanceFt);
    const auto index = static_cast<std::size_t>(planned - distancesFt.begin());
    return index < samples.size() ? &samples[index] : nullptr;
}

CardRow cardRowOf(const RowSample& sample, const ShotState& state, const SightIn& sight,
                  const CardSettings& settings, double cosElevation) {
    const RowValues values = computeRowValues(sample, state);
    const RowTableEntry entry = rowTableEntryOf(sample, state, cosElevation);
    CardRow row;
    row.rangeYd = entry.rangeYd;
    row.velocityFps = sample.rowVelocityFps;
    row.energyFtLb = values.rowEnergyFtLb;
    row.dropIn = values.printedDropIn;
    row.pathHeightIn = sightInHeightIn(sight, entry.rangeYd, entry.dropIn);
    row.driftIn = values.rowDriftIn;
    row.timeS = sample.rowTimeS;
    if (row.rangeYd > 0) {
        row.comeUp = -angleOf(row.pathHeightIn, row.rangeYd, settings.unit, Place::cardComeUp);
        row.comeUpClicks = clicksOf(*row.comeUp, settings.clickValue, Place::cardComeUpClicks);
        row.driftAngle = angleOf(row.driftIn, row.rangeYd, settings.unit, Place::cardDriftAngle);
        row.driftClicks = clicksOf(*row.driftAngle, settings.clickValue, Place::cardDriftClicks);
    }
    return row;
}

}  // namespace

std::string_view unitName(AngleUnit unit) {
    return unit == AngleUnit::moa ? "MOA" : "MIL";
}

std::vector<double> cardRangesYd(double maxRangeYd, double stepYd) {
    std::vector<double> rangesYd;
    for (long k = 0;; ++k) {
        const double rangeYd = static_cast<double>(k) * stepYd;
        if (rangeYd > maxRangeYd) break;
        rangesYd.push_back(rangeYd);
    }
    return rangesYd;
}

double proposedZeroRangeYd(const ShotState& state) {
    ShotState firstTable = state;
    firstTable.rowTable = {};
    firstTable.zeroRangeYd = 0;
    TrajectoryRun run;
    NoReport none;
    integrateBallisticTable(firstTable, run, none);
    proposeZeroRange(firstTable);
    return firstTable.zeroRangeYd;
}

namespace {

RangeCard flyCard(ShotState& state, const Load& load, const CardSettings& settings) {
    RangeCard card;
    card.load = load;
    card.settings = settings;
    takeLoad(state, load, settings.tablesFolder);
    card.bcModified = state.bcModified;
    card.dragModel = state.dragModel;
    card.zeroRangeYd = load.zeroRangeYd ? *load.zeroRangeYd : proposedZeroRangeYd(state);

    const std::vector<double> rangesYd = cardRangesYd(load.maxRangeYd, settings.stepYd);
    const std::vector<double> distancesFt = plannedDistancesFt(rangesYd, card.zeroRangeYd);
    RowDistances plan(distancesFt);
    SampleKeeper kept;
    kept.samples.reserve(distancesFt.size());
    TrajectoryRun run;
    integrateTrajectory(state, plan, {&kept}, run);

    const RowSample* atZero = sampleAt(kept.samples, distancesFt, 3 * card.zeroRangeYd);
    if (atZero == nullptr)
        throw CardFailure{"the bullet does not reach the zero range (--zero)", exitFatalReport};
    const double cosElevation = std::cos(elevationRadians(state));
    const SightIn sight{card.zeroRangeYd, rowTableEntryOf(*atZero, state, cosElevation).dropIn,
                        load.sightHeightIn};
    for (double rangeYd : rangesYd) {
        const RowSample* sample = sampleAt(kept.samples, distancesFt, 3 * rangeYd);
        if (sample == nullptr) {
            card.endsEarly = true;
            break;
        }
        card.rows.push_back(cardRowOf(*sample, state, sight, settings, cosElevation));
    }
    return card;
}

}  // namespace

RangeCard makeRangeCard(const Load& load, const CardSettings& settings) {
    ShotState state;
    try {
        return flyCard(state, load, settings);
    } catch (const FatalError& error) {
        throw CardFailure{"the computation failed (Error " + std::to_string(error.code) +
                              " at pgm-ctr: " + std::to_string(error.place) +
                              "): " + explainFatal(error, state),
                          exitFatalReport};
    }
}

}  // namespace ballistics

#include "card/RangeCard.h"

#include "base/Checked.h"
#include "base/Fatal.h"
#include "base/Place.h"
#include "card/CardFailure.h"
#include "card/NumberArgument.h"
#include "card/QuantityUnits.h"
#include "card/PointMassCard.h"
#include "card/SightAngles.h"
#include "console/FatalReport.h"
#include "trajectory/FatalExplanation.h"
#include "trajectory/RowTable.h"
#include "trajectory/SightIn.h"
#include "trajectory/TableRow.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <optional>
#include <string>
#include <utility>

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

// Sorted, rising distances with more distances among them, each once.
std::vector<double> withDistancesFt(const std::vector<double>& distancesFt,
                                    std::vector<double> moreFt) {
    std::sort(moreFt.begin(), moreFt.end());
    std::vector<double> merged;
    merged.reserve(distancesFt.size() + moreFt.size());
    std::merge(distancesFt.begin(), distancesFt.end(), moreFt.begin(), moreFt.end(),
               std::back_inserter(merged));
    merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
    return merged;
}

std::vector<double> cardDistancesFt(const std::vector<double>& rangesYd) {
    std::vector<double> distancesFt;
    distancesFt.reserve(rangesYd.size() + 2 * rowTableRows);
    for (double rangeYd : rangesYd) distancesFt.push_back(3 * rangeYd);
    return distancesFt;
}

/// One flight with rows at planned distances (rising, each once), the samples in plan order.
struct Flight {
    std::vector<double> distancesFt;
    std::vector<RowSample> samples;
};

Flight fly(const ShotState& state, std::vector<double> distancesFt) {
    Flight flight;
    flight.distancesFt = std::move(distancesFt);
    RowDistances plan(flight.distancesFt);
    SampleKeeper kept;
    kept.samples.reserve(flight.distancesFt.size());
    TrajectoryRun run;
    integrateTrajectory(state, plan, {&kept}, run);
    flight.samples = std::move(kept.samples);
    return flight;
}

// The run hands on the planned rows in order, so the sample of a planned distance sits at the
// distance's place in the plan, or is missing when the run ended before it.
const RowSample* sampleAt(const Flight& flight, double distanceFt) {
    const auto planned =
        std::lower_bound(flight.distancesFt.begin(), flight.distancesFt.end(), distanceFt);
    const auto index = static_cast<std::size_t>(planned - flight.distancesFt.begin());
    return index < flight.samples.size() ? &flight.samples[index] : nullptr;
}

// Clicks too many to count come from a click too fine for the card: the option's fault, not the
// computation's.
[[noreturn, gnu::cold]] void throwClickTooFine(const CardSettings& settings) {
    throw CardFailure{"--click " + fullPrecision(settings.clickValue()) +
                          ": too fine to count this card's angles in whole clicks",
                      exitUsage};
}

// The whole clicks of an angle, once they are known to be countable.
long countableClicksOf(double angle, const ClickDivisor& click, const CardSettings& settings,
                       Place place) {
    const double clicks = click.clicksOf(angle);
    if (!clicksCountable(clicks)) throwClickTooFine(settings);
    return clicksOf(angle, click.clickValue(), clicks, place);
}

// Fills a row made in place in the card's rows.
void fillCardRow(CardRow& row, const RowSample& sample, const ShotState& state,
                 const SightIn& sight, const CardSettings& settings, double cosElevation) {
    const CardRowValues values = computeCardRowValues(sample, state, cosElevation);
    const RowTableEntry& entry = values.entry;
    row.rangeYd = entry.rangeYd;
    row.velocityFps = sample.rowVelocityFps;
    row.energyFtLb = values.rowEnergyFtLb;
    row.dropIn = values.printedDropIn;
    row.pathHeightIn = sightInHeightIn(sight, entry.rangeYd, entry.dropIn);
    row.driftIn = values.rowDriftIn;
    row.timeS = sample.rowTimeS;
    fillRowAngles(row, settings);
}

}  // namespace

void fillRowAngles(CardRow& row, const CardSettings& settings) {
    if (!(row.rangeYd > 0)) return;
    const ClickDivisor click(settings.clickValue());
    // Adding 0 makes the come-up of a path exactly on the line of sight 0, not -0.
    const double comeUp =
        -angleOf(row.pathHeightIn, row.rangeYd, settings.unit, Place::cardComeUp) + 0.0;
    row.comeUp = comeUp;
    row.comeUpClicks = countableClicksOf(comeUp, click, settings, Place::cardComeUpClicks);
    const double driftAngle =
        angleOf(row.driftIn, row.rangeYd, settings.unit, Place::cardDriftAngle);
    row.driftAngle = driftAngle;
    row.driftClicks = countableClicksOf(driftAngle, click, settings, Place::cardDriftClicks);
}

namespace {

/// A step as a whole number of units of its last decimal: 0.1 is 1 tenth, 25 is 25 ones.
struct DecimalStep {
    double units;
    double scale;  // 10^decimals
};

// The step's decimals where it has at most 15 of them and the whole ranges stay exact in a
// double; else the step itself, in ones.
DecimalStep decimalStepOf(double step, std::size_t steps) {
    for (int decimals = 0; decimals <= 15; ++decimals) {
        const double scale = powerOfTen(decimals);
        const double units = std::round(step * scale);
        if (units / scale == step && units * static_cast<double>(steps) < 0x1p53)
            return {units, scale};
    }
    return {step, 1};
}

}  // namespace

// A step that does not divide the maximum range still ends the card there.
std::vector<double> withLastRow(std::vector<double> rangesYd, double maxRangeYd) {
    if (rangesYd.empty() || rangesYd.back() < maxRangeYd) rangesYd.push_back(maxRangeYd);
    return rangesYd;
}

std::vector<double> cardRangesYd(double maxRangeYd, double stepYd, UnitSystem units) {
    std::vector<double> rangesYd;
    if (units == UnitSystem::imperial) {
        for (long k = 0;; ++k) {
            const double rangeYd = static_cast<double>(k) * stepYd;
            if (rangeYd > maxRangeYd) break;
            rangesYd.push_back(rangeYd);
        }
        return withLastRow(std::move(rangesYd), maxRangeYd);
    }
    // Metric rows at whole steps of metres, the steps counted in the step's last decimal, so
    // that three steps of 0.1 m are the 0.3 m a shooter means.
    const double stepM = shownValueOf(Quantity::rangeYd, units, stepYd);
    const double maxRangeM = shownValueOf(Quantity::rangeYd, units, maxRangeYd);
    const DecimalStep step =
        decimalStepOf(stepM, static_cast<std::size_t>(maxRangeM / stepM) + 1);
    for (long k = 0;; ++k) {
        const double rangeM = static_cast<double>(k) * step.units / step.scale;
        const double rangeYd = imperialValueOf(Quantity::rangeYd, units, rangeM);
        if (rangeYd > maxRangeYd) break;
        rangesYd.push_back(rangeYd);
    }
    return withLastRow(std::move(rangesYd), maxRangeYd);
}

std::vector<double> cardRangesOf(const Load& load, const CardSettings& settings) {
    if (settings.rangesYd.empty())
        return cardRangesYd(load.maxRangeYd, settings.stepYd, settings.units);
    std::vector<double> rangesYd = settings.rangesYd;
    std::sort(rangesYd.begin(), rangesYd.end());
    rangesYd.erase(std::unique(rangesYd.begin(), rangesYd.end()), rangesYd.end());
    return rangesYd;
}

// The shot as it stands before its first ballistic table: no rows yet, no zero range.
ShotState beforeFirstTable(const ShotState& state) {
    ShotState firstTable = state;
    firstTable.rowTable = {};
    firstTable.zeroRangeYd = 0;
    return firstTable;
}

double proposedZeroRangeYd(const ShotState& state) {
    ShotState firstTable = beforeFirstTable(state);
    TrajectoryRun run;
    NoReport none;
    integrateBallisticTable(firstTable, run, none);
    proposeZeroRange(firstTable);
    return firstTable.zeroRangeYd;
}

namespace {

/// The rows of a first ballistic table: their distances and the row each fills.
struct TableRowPlan {
    std::vector<double> distancesFt;
    std::vector<int> rowIndexes;
};

TableRowPlan ballisticTableRowsOf(const ShotState& state) {
    BallisticTableRows rows(state);
    TableRowPlan plan;
    do {
        plan.rowIndexes.push_back(rows.nextRowIndex());
        plan.distancesFt.push_back(rows.nextDistanceFt());
    } while (rows.advance());
    return plan;
}

/// A zero range proposed from the same flight as the card's rows.
struct ProposedFlight {
    double zeroRangeYd = 0;
    Flight flight;
};

// The card's rows and the first table's fly together: every row is worked out in the step that
// reaches it, and so are the table's, as long as no step reaches two of them (the table then
// extrapolates the second from the next step). When that happens there is no answer here, and
// the table flies on its own. A fault of the joint flight is the card's: the table's own flight
// and the card's would meet it too, since together they fly the same steps to the same rows.
std::optional<ProposedFlight> flyWithProposal(const ShotState& state,
                                              const std::vector<double>& rangesYd) {
    const TableRowPlan table = ballisticTableRowsOf(state);
    // The proposal is the range a table row keeps (its distance over 3, of a distance that
    // is a checked sum), and the card needs a row there too.
    std::vector<double> tableFt = table.distancesFt;
    for (double distanceFt : table.distancesFt) tableFt.push_back(3 * (distanceFt / 3.0));
    ProposedFlight proposed;
    proposed.flight = fly(state, withDistancesFt(cardDistancesFt(rangesYd), tableFt));

    ShotState firstTable = beforeFirstTable(state);
    RowTableRecorder recorder(firstTable);
    long stepOfLastRow = 0;
    for (std::size_t row = 0; row < table.distancesFt.size(); ++row) {
        const RowSample* sample = sampleAt(proposed.flight, table.distancesFt[row]);
        if (sample == nullptr) break;  // the run ended before it, as the table's would
        if (sample->stepNumber <= stepOfLastRow) return std::nullopt;
        stepOfLastRow = sample->stepNumber;
        RowSample tableRow = *sample;
        tableRow.rowIndex = table.rowIndexes[row];
        recorder.row(tableRow);
    }
    proposeZeroRange(firstTable);
    proposed.zeroRangeYd = firstTable.zeroRangeYd;
    if (sampleAt(proposed.flight, 3 * proposed.zeroRangeYd) == nullptr) return std::nullopt;
    return proposed;
}

// The zero range and the flight with rows at the card's ranges and at the zero range.
ProposedFlight flightOf(const ShotState& state, const Load& load,
                        const std::vector<double>& rangesYd) {
    if (!load.zeroRangeYd)
        if (std::optional<ProposedFlight> proposed = flyWithProposal(state, rangesYd))
            return std::move(*proposed);
    ProposedFlight flown;
    flown.zeroRangeYd = load.zeroRangeYd ? *load.zeroRangeYd : proposedZeroRangeYd(state);
    flown.flight = fly(state, withDistancesFt(cardDistancesFt(rangesYd), {3 * flown.zeroRangeYd}));
    return flown;
}

RangeCard flyCard(ShotState& state, const Load& load, const CardSettings& settings) {
    RangeCard card = startedCard(state, load, settings);

    const std::vector<double> rangesYd = cardRangesOf(load, settings);
    const ProposedFlight flown = flightOf(state, load, rangesYd);
    card.zeroRangeYd = flown.zeroRangeYd;
    const RowSample* atZero = sampleAt(flown.flight, 3 * card.zeroRangeYd);
    if (atZero == nullptr)
        throw CardFailure{"the bullet does not reach the zero range (--zero)", exitFatalReport};
    const double cosElevation = std::cos(elevationRadians(state));
    const SightIn sight{card.zeroRangeYd, rowTableEntryOf(*atZero, state, cosElevation).dropIn,
                        load.sightHeightIn};
    card.rows.reserve(rangesYd.size());
    // The card's ranges rise, so each one's place in the plan lies at or after the last one's.
    std::size_t planned = 0;
    for (double rangeYd : rangesYd) {
        const double distanceFt = 3 * rangeYd;
        while (planned < flown.flight.distancesFt.size() &&
               flown.flight.distancesFt[planned] < distanceFt)
            ++planned;
        if (planned >= flown.flight.samples.size()) {
            card.endsEarly = true;
            break;
        }
        const RowSample* sample = &flown.flight.samples[planned];
        CardRow& row = card.rows.emplace_back();
        fillCardRow(row, *sample, state, sight, settings, cosElevation);
        row.atZero = sample == atZero;
        if (settings.units == UnitSystem::metric)
            row.rangeM = shownValueOf(Quantity::rangeYd, settings.units, rangeYd);
    }
    return card;
}

}  // namespace

RangeCard startedCard(ShotState& state, const Load& load, const CardSettings& settings) {
    RangeCard card;
    card.load = load;
    card.settings = settings;
    takeLoad(state, load, settings.tablesFolder);
    card.bcModified = state.bcModified;
    card.dragModel = state.dragModel;
    return card;
}

int statusOfCard(const RangeCard& card) {
    const bool anyRowBeyondMuzzle = std::any_of(
        card.rows.begin(), card.rows.end(), [](const CardRow& row) { return row.rangeYd > 0; });
    return !card.endNote.empty() && !anyRowBeyondMuzzle ? exitFatalReport : exitSuccess;
}

RangeCard makeRangeCard(const Load& load, const CardSettings& given) {
    // The card keeps the shooter's ranges as it shows them: sorted, each once.
    CardSettings settings = given;
    if (!settings.rangesYd.empty()) settings.rangesYd = cardRangesOf(load, given);
    ShotState state;
    try {
        if (settings.method == CardMethod::pointMass)
            return flyPointMassCard(state, load, settings);
        return flyCard(state, load, settings);
    } catch (const FatalError& error) {
        throw CardFailure{"the computation failed (" + fatalReportText(error) +
                              "): " + explainFatal(error, state),
                          exitFatalReport};
    }
}

}  // namespace ballistics

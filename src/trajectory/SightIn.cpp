#include "trajectory/SightIn.h"

#include "base/Checked.h"
#include "base/Place.h"
#include "console/FormatFixed.h"
#include "console/Lines.h"
#include "console/Prompt.h"
#include "console/ReplyNumber.h"
#include "trajectory/SessionReports.h"
#include "trajectory/Trajectory.h"

#include <string>
#include <string_view>

namespace ballistics {

namespace {

void printHeading(Console& console) {
    console.endLine();
    console.tabTo(12);
    printLine(console, "TRAJECTORY TABLE");
    console.endLine();
    printLine(console, "(USE ONLY RANGES LISTED IN ABOVE TABLE)");
    printLine(console, "(APPROXIMATE SIGHT HEIGHTS)");
    printLine(console, "(SCOPE=1.5 IN., IRON=0.9 IN.)");
    console.endLine();
}

// An empty reply takes the offered range unchecked; a typed one must be a table range.
void askZeroRange(ShotState& state, Console& console) {
    for (;;) {
        const std::string reply =
            askWithShownValue(console, "SIGHT ON AT (YARDS) = ", state.zeroRangeYd);
        if (reply.empty()) return;
        const double rangeYd = replyNumber(reply);
        if (isTableRange(state, rangeYd)) {
            state.zeroRangeYd = rangeYd;
            return;
        }
        printLine(console, "PICK A RANGE USED IN TABLE");
    }
}

void printTableLine(const ShotState& state, Console& console, const SightInLine& line) {
    console.printText(line.label);
    // The console's fixed-field writer: the text of sightInField without a string a field.
    for (std::size_t row = 1; row < rowTableRows; ++row)
        console.printFixed(cell(state.rowTable[row], line.column), line.intDigits, line.decimals);
    console.endLine();
}

}  // namespace

void proposeZeroRange(ShotState& state) {
    const double midRangeLimitIn = 1.25 * state.pointBlankHeightIn;
    for (std::size_t row = 1; row < rowTableRows; ++row) {
        if (cell(state.rowTable[row], RowColumn::midRangeIn) > midRangeLimitIn) {
            state.zeroRangeYd = cell(state.rowTable[row - 1], RowColumn::rangeYd);
            break;
        }
    }
    if (midRangeLimitIn > state.zeroRangeYd)
        state.zeroRangeYd = cell(state.rowTable[7], RowColumn::rangeYd);
}

bool isTableRange(const ShotState& state, double rangeYd) {
    for (const auto& row : state.rowTable)
        if (cell(row, RowColumn::rangeYd) == rangeYd) return true;
    return false;
}

double sightInHeightIn(const SightIn& sight, double rangeYd, double dropIn) {
    return checked(checkedDiv(rangeYd * sight.zeroDropIn, sight.zeroRangeYd,
                              Place::sightInRangeShare) -
                       dropIn -
                       checkedDiv((sight.zeroRangeYd - rangeYd) * sight.sightHeightIn,
                                  sight.zeroRangeYd, Place::sightInSightShare),
                   Place::sightInHeight);
}

void computeSightInHeights(ShotState& state) {
    // A zero range kept from another table takes the drop of the nearest row.
    const long zeroRow = roundToWhole(
        0.1 + checkedDiv(state.zeroRangeYd, state.rangeScale * 50, Place::sightInZeroRowRatio),
        Place::sightInZeroRowRound);
    if (zeroRow < 0 || zeroRow >= rowTableRows)
        raiseFatal(errIndexOutOfRange, Place::sightInZeroRowTable);
    const SightIn sight{
        state.zeroRangeYd,
        cell(state.rowTable[static_cast<std::size_t>(zeroRow)], RowColumn::dropIn),
        state.sightHeightIn,
    };
    for (RowTableRow& row : state.rowTable)
        cell(row, RowColumn::sightHeightIn) =
            sightInHeightIn(sight, cell(row, RowColumn::rangeYd), cell(row, RowColumn::dropIn));
}

std::string sightInField(const SightInLine& line, const RowTableRow& row) {
    return formatFixed(cell(row, line.column), line.intDigits, line.decimals);
}

void printSightInTable(const ShotState& state, Console& console) {
    console.endLine();
    for (const SightInLine& line : sightInLines) printTableLine(state, console, line);
}

Stage sightInFull(ShotState& state, Console& console, SessionReports* reports) {
    printHeading(console);
    state.pointBlankHeightIn = 3;
    return sightInEntry(state, console, reports);
}

Stage sightInEntry(ShotState& state, Console& console, SessionReports* reports) {
    promptWithDefault(console, "POINT BLANK HEIGHT (INCH) = ", state.pointBlankHeightIn);
    proposeZeroRange(state);
    askZeroRange(state, console);
    promptWithDefault(console, "SIGHT HEIGHT (INCHES) = ", state.sightHeightIn);
    computeSightInHeights(state);
    printSightInTable(state, console);
    console.endLine();
    if (reports != nullptr) reports->sightInTable(state);
    return Stage::Menu;
}

}  // namespace ballistics

/*
 * Puts a range card into words and digits: single table fields on one side, summary and note lines
 * on the other. A field goes through shownValue, which reads the row through the column's own
 * function, and columnUnit, which names what the field is measured in. The summary lines are built
 * from the card's load and settings, with numbers passed through plainNumber so that no padding
 * blanks get into a sentence. Wind appears in the sight line of a dialogue card, but in the notes
 * of a point-mass card.
 */
#include "card/CardColumns.h"

#include "console/FormatFixed.h"
#include "console/NumberText.h"

#include <cmath>
#include <numbers>

namespace ballistics {

namespace {

// Cuts leading blanks only. A text of nothing but blanks has no first character to cut to and
// comes back unchanged.
std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? text : text.substr(first);
}

std::string plainNumber(double value) {
    return trimmed(numberString(value));
}

}  // namespace

// The order of the tests matters: a click column also has an empty unit, so it must be caught
// before the fall to the card's angle unit. CLK gives CLICKS, while COME-UP gives the name of the
// MOA or mil unit.
std::string_view columnUnit(const CardColumn& column, const RangeCard& card) {
    if (!column.unit.empty()) return column.unit;
    if (isClickColumn(column)) return "CLICKS";
    return unitName(card.settings.unit);
}

bool isClickColumn(const CardColumn& column) {
    // The title is shared by the come-up clicks and the drift clicks, so this one test finds both.
    return column.title == "CLK";
}

std::string shownValue(const CardColumn& column, const CardRow& row) {
    const std::optional<double> value = column.value(row);
    if (!value) return "-";
    return trimmed(formatFixed(*value, column.intDigits, column.decimals));
}

std::string loadSummaryLine(const RangeCard& card) {
    const Load& load = card.load;
    std::string line = load.cartridgeName + ", " + card.dragModel;
    line += ", " + plainNumber(load.weightGr) + " GR, " + plainNumber(load.diameterIn) + " IN";
    // A coefficient of 0 marks a load described by its form factor, so the line names whichever of
    // the two is in use.
    line += load.bc != 0 ? ", BC " + plainNumber(load.bc)
                         : ", FORM FACTOR " + plainNumber(load.formFactor);
    // Three decimals are kept: 0.41268 * 1000 rounds to 413 and is shown as 0.413.
    line += " (" + plainNumber(std::round(card.bcModified * 1000) / 1000) + " IN THIS AIR)";
    line += ", " + plainNumber(load.velocityFps) + " FT/S";
    return line;
}

std::string sightSummaryLine(const RangeCard& card) {
    const Load& load = card.load;
    // The text starts with " YD" so that it can follow a range directly. The point-blank wording
    // below puts its own words after the range and cuts those three characters off again.
    const std::string sight = " YD, SIGHT HEIGHT " + plainNumber(load.sightHeightIn) +
                              " IN, ELEVATION " + plainNumber(load.elevationDeg) + " DEG";
    if (card.settings.method == CardMethod::pointMass) {
        // The proposed zero is where the path comes down through the line of sight: a tenth
        // of a yard says it well enough to set the rifle.
        if (load.zeroRangeYd) return "ZERO " + plainNumber(card.zeroRangeYd) + sight;
        // A proposed zero of 218.34 yards becomes 2183 / 10 and is shown as 218.3. A zero that was
        // given is shown as it stands.
        return "ZERO " + plainNumber(std::round(card.zeroRangeYd * 10) / 10) +
               " YD FOR POINT-BLANK " + plainNumber(load.pointBlankIn) + " IN" +
               sight.substr(3);
    }
    return "ZERO " + plainNumber(card.zeroRangeYd) + sight + ", WIND " +
           plainNumber(load.windMph) + " MPH AT " + plainNumber(load.windAngleDeg) + " DEG";
}

namespace {

// Which way the wind blows, from its angle from broadside: 0 from the left, 90 from ahead.
std::string windWords(const Load& load) {
    if (load.windMph == 0) return "NO WIND";
    const double angleRad = load.windAngleDeg * std::numbers::pi / 180;
    // Parts smaller than this are what the angle's rounding leaves of an exact 90 or 180.
    constexpr double none = 1e-9;
    // The wind is split into a part across the line of fire and a part along it. At 45 degrees
    // both are about 0.71, giving FROM THE LEFT AND AHEAD; at 90 the cosine is some 6e-17, under
    // the threshold, which leaves FROM AHEAD. The two parts cannot both vanish, so some direction
    // is named.
    const double fromLeft = std::cos(angleRad);
    const double fromAhead = std::sin(angleRad);
    std::string words;
    if (fromLeft > none) words = "FROM THE LEFT";
    if (fromLeft < -none) words = "FROM THE RIGHT";
    if (fromAhead > none) words += words.empty() ? "FROM AHEAD" : " AND AHEAD";
    if (fromAhead < -none) words += words.empty() ? "FROM BEHIND" : " AND BEHIND";
    return "WIND " + plainNumber(load.windMph) + " MPH " + words + " (" +
           plainNumber(load.windAngleDeg) + " DEG)";
}

}  // namespace

std::vector<std::string> flightNoteLines(const RangeCard& card) {
    if (card.settings.method != CardMethod::pointMass) return {};
    std::vector<std::string> lines{
        windWords(card.load),
        "POINT-MASS FLIGHT; AIR DENSITY TAKEN AS CONSTANT ALONG THE PATH;",
        "SPIN DRIFT AND THE CORIOLIS EFFECT NOT INCLUDED",
    };
    // The end note goes last and is left out when empty, so that the card gets no blank line.
    if (!card.endNote.empty()) lines.push_back(card.endNote);
    return lines;
}

std::string airSummaryLine(const RangeCard& card) {
    const Load& load = card.load;
    std::string line;
    if (load.standardAir) {
        line = "STANDARD AIR";
    } else {
        line = "AIR AT " + plainNumber(load.altitudeFt) + " FT";
        // Temperature and pressure are optional even when the air is not standard; one that was
        // not given is left out of the line instead of being shown as 0.
        if (load.temperatureF) line += ", " + plainNumber(*load.temperatureF) + " F";
        if (load.pressureInHg) line += ", " + plainNumber(*load.pressureInHg) + " IN HG";
    }
    const std::string unit(unitName(card.settings.unit));
    return line + "; COME-UP AND DRIFT IN " + unit + ", ONE CLICK " +
           plainNumber(card.settings.clickValue()) + " " + unit;
}

}  // namespace ballistics

#include "card/CardColumns.h"

#include "console/FormatFixed.h"
#include "console/NumberText.h"

#include <cmath>

namespace ballistics {

namespace {

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? text : text.substr(first);
}

std::string plainNumber(double value) {
    return trimmed(numberString(value));
}

}  // namespace

std::string_view columnUnit(const CardColumn& column, const RangeCard& card) {
    if (!column.unit.empty()) return column.unit;
    if (isClickColumn(column)) return "CLICKS";
    return unitName(card.settings.unit);
}

bool isClickColumn(const CardColumn& column) {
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
    line += load.bc != 0 ? ", BC " + plainNumber(load.bc)
                         : ", FORM FACTOR " + plainNumber(load.formFactor);
    line += " (" + plainNumber(std::round(card.bcModified * 1000) / 1000) + " IN THIS AIR)";
    line += ", " + plainNumber(load.velocityFps) + " FT/S";
    return line;
}

std::string sightSummaryLine(const RangeCard& card) {
    const Load& load = card.load;
    return "ZERO " + plainNumber(card.zeroRangeYd) + " YD, SIGHT HEIGHT " +
           plainNumber(load.sightHeightIn) + " IN, ELEVATION " + plainNumber(load.elevationDeg) +
           " DEG, WIND " + plainNumber(load.windMph) + " MPH AT " +
           plainNumber(load.windAngleDeg) + " DEG";
}

std::string airSummaryLine(const RangeCard& card) {
    const Load& load = card.load;
    std::string line;
    if (load.standardAir) {
        line = "STANDARD AIR";
    } else {
        line = "AIR AT " + plainNumber(load.altitudeFt) + " FT";
        if (load.temperatureF) line += ", " + plainNumber(*load.temperatureF) + " F";
        if (load.pressureInHg) line += ", " + plainNumber(*load.pressureInHg) + " IN HG";
    }
    const std::string unit(unitName(card.settings.unit));
    return line + "; COME-UP AND DRIFT IN " + unit + ", ONE CLICK " +
           plainNumber(card.settings.clickValue()) + " " + unit;
}

}  // namespace ballistics

#include "card/CardColumns.h"

#include "card/QuantityUnits.h"
#include "console/FormatFixed.h"
#include "console/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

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

namespace {

// A value to six significant digits: the converted defaults (9.7198365 g) would otherwise
// take the cartridge's line past 80 columns. The JSON keeps every digit.
double toSixDigits(double value) {
    // As to_chars in its general form writes it, which the browser build's library lacks.
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return std::strtod(text, nullptr);
}

}  // namespace

std::string shownWithUnit(const RangeCard& card, Quantity quantity, double imperial) {
    const UnitSystem units = card.settings.units;
    const double shown = shownValueOf(quantity, units, imperial);
    return plainNumber(units == UnitSystem::metric ? toSixDigits(shown) : shown) + " " +
           std::string(systemUnitOf(quantity, units).onCard);
}

std::string loadSummaryLine(const RangeCard& card) {
    const Load& load = card.load;
    std::string line = load.cartridgeName + ", " + card.dragModel;
    line += ", " + shownWithUnit(card, Quantity::massGr, load.weightGr) + ", " +
            shownWithUnit(card, Quantity::bulletSizeIn, load.diameterIn);
    line += load.bc != 0 ? ", BC " + plainNumber(load.bc)
                         : ", FORM FACTOR " + plainNumber(load.formFactor);
    line += " (" + plainNumber(std::round(card.bcModified * 1000) / 1000) + " IN THIS AIR)";
    line += ", " + shownWithUnit(card, Quantity::velocityFps, load.velocityFps);
    return line;
}

std::string sightSummaryLine(const RangeCard& card) {
    const Load& load = card.load;
    return "ZERO " + shownWithUnit(card, Quantity::rangeYd, card.zeroRangeYd) +
           ", SIGHT HEIGHT " + shownWithUnit(card, Quantity::sightHeightIn, load.sightHeightIn) +
           ", ELEVATION " + plainNumber(load.elevationDeg) + " DEG, WIND " +
           shownWithUnit(card, Quantity::windMph, load.windMph) + " AT " +
           plainNumber(load.windAngleDeg) + " DEG";
}

std::string airSummaryLine(const RangeCard& card) {
    const Load& load = card.load;
    std::string line;
    if (load.standardAir) {
        line = "STANDARD AIR";
    } else {
        line = "AIR AT " + shownWithUnit(card, Quantity::altitudeFt, load.altitudeFt);
        if (load.temperatureF)
            line += ", " + shownWithUnit(card, Quantity::temperatureF, *load.temperatureF);
        if (load.pressureInHg)
            line += ", " + shownWithUnit(card, Quantity::pressureInHg, *load.pressureInHg);
    }
    const std::string unit(unitName(card.settings.unit));
    return line + "; COME-UP AND DRIFT IN " + unit + ", ONE CLICK " +
           plainNumber(card.settings.clickValue()) + " " + unit;
}

}  // namespace ballistics

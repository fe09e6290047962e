#include "card/CardColumns.h"

#include "console/FormatFixed.h"
#include "console/NumberText.h"

#include <algorithm>
#include <charconv>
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
           plainNumber(card.settings.clickValue) + " " + unit;
}

#ifdef __EMSCRIPTEN__
// The browser build's C++ library has no std::to_chars for doubles: this writes what it writes,
// the fewest digits that read back as the value, in fixed or exponent form, whichever is shorter.
std::string fullPrecision(double value) {
    char exponentForm[40];
    for (int decimals = 0; decimals <= 17; ++decimals) {
        std::snprintf(exponentForm, sizeof exponentForm, "%.*e", decimals, value);
        if (std::strtod(exponentForm, nullptr) == value) break;
    }
    const std::string written(exponentForm);
    const std::size_t e = written.find('e');
    const bool negative = written[0] == '-';
    std::string digits = written.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int exponent = std::stoi(written.substr(e + 1));
    std::string fixed;
    if (exponent < 0) {
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() < wholeDigits) digits.append(wholeDigits - digits.size(), '0');
        fixed = digits.substr(0, wholeDigits);
        if (digits.size() > wholeDigits) fixed += "." + digits.substr(wholeDigits);
    }
    if (negative) fixed.insert(0, "-");
    return fixed.size() <= written.size() ? fixed : written;
}
#else
std::string fullPrecision(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
#endif

}  // namespace ballistics

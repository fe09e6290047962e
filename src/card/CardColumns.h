#pragma once

#include "card/NumberArgument.h"
#include "card/RangeCard.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ballistics {

/// One column of a range card: its headings, its unit, and how its numbers are shown.
struct CardColumn {
    std::string_view title;     // "COME-UP", as the text card heads it
    std::string_view unit;      // "FT/S"; "" for the card's angle unit
    std::string_view csvName;   // "velocity", as the CSV and the page name it
    int intDigits;
    int decimals;
    std::optional<double> (*value)(const CardRow& row);
};

inline constexpr std::size_t cardColumnCount = 11;

namespace columnValues {

template <class T>
constexpr std::optional<double> present(const std::optional<T>& value) {
    if (!value) return std::nullopt;
    return static_cast<double>(*value);
}

}  // namespace columnValues

// Widths chosen so that the eleven fields and the blanks between them fit 80 columns. Defined
// here so that the text card reads each field's value without a call through a pointer.
inline constexpr std::array<CardColumn, cardColumnCount> cardColumns{{
    {"RANGE", "YD", "range", 4, 0, [](const CardRow& r) { return std::optional(r.rangeYd); }},
    {"VELOC.", "FT/S", "velocity", 4, 1,
     [](const CardRow& r) { return std::optional(r.velocityFps); }},
    {"ENERGY", "FT-LB", "energy", 5, 0,
     [](const CardRow& r) { return std::optional(r.energyFtLb); }},
    {"DROP", "IN", "drop", 5, 1, [](const CardRow& r) { return std::optional(r.dropIn); }},
    {"PATH", "IN", "path height", 5, 1,
     [](const CardRow& r) { return std::optional(r.pathHeightIn); }},
    {"COME-UP", "", "come-up", 3, 2, [](const CardRow& r) { return r.comeUp; }},
    {"CLK", "", "come-up clicks", 3, 0,
     [](const CardRow& r) { return columnValues::present(r.comeUpClicks); }},
    {"DRIFT", "IN", "drift", 4, 1, [](const CardRow& r) { return std::optional(r.driftIn); }},
    {"DRIFT", "", "drift angle", 2, 2, [](const CardRow& r) { return r.driftAngle; }},
    {"CLK", "", "drift clicks", 3, 0,
     [](const CardRow& r) { return columnValues::present(r.driftClicks); }},
    {"TIME", "S", "time", 2, 3, [](const CardRow& r) { return std::optional(r.timeS); }},
}};


// The columns of whole clicks.
bool isClickColumn(const CardColumn& column);

// The unit a column is shown in on this card.
std::string_view columnUnit(const CardColumn& column, const RangeCard& card);

// A value as the card shows it: formatFixed's digits without its leading blanks; "-" for none.
std::string shownValue(const CardColumn& column, const CardRow& row);

// The load and settings in words, in three lines of under 80 characters: the cartridge, the
// sight and the wind, the air and the sight's unit.
std::string loadSummaryLine(const RangeCard& card);
std::string sightSummaryLine(const RangeCard& card);
std::string airSummaryLine(const RangeCard& card);
// The lines a point-mass card adds below them: the wind and which way it blows, what the
// flight leaves out, and why and where the card ends early; none for a dialogue card.
std::vector<std::string> flightNoteLines(const RangeCard& card);

}  // namespace ballistics

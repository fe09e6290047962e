#pragma once

#include "console/Console.h"
#include "shot/ShotState.h"

#include <array>
#include <string>
#include <string_view>

namespace ballistics {

// The zero range offered: the last table range before the first row whose mid-range height
// exceeds 1.25 x pointBlankHeightIn, or the range of row 7 when that leaves it below the limit.
void proposeZeroRange(ShotState& state);

// True when the range is exactly one of the eleven table ranges.
bool isTableRange(const ShotState& state, double rangeYd);

/// A rifle sighted in: the zero range, the drop there, and the sight's height over the bore.
struct SightIn {
    double zeroRangeYd = 0;
    double zeroDropIn = 0;
    double sightHeightIn = 0;
};

// The path height over the line of sight at a range with the given drop (negative below it).
double sightInHeightIn(const SightIn& sight, double rangeYd, double dropIn);

// Column 2 of rowTable: the path height over the line of sight for zeroRangeYd and sightHeightIn.
void computeSightInHeights(ShotState& state);

/// One line of the sight-in table: its label and the rowTable column it shows, how wide.
struct SightInLine {
    std::string_view label;
    RowColumn column;
    int intDigits;
    int decimals;
};

inline constexpr std::array<SightInLine, 4> sightInLines{{
    {"RANGE ", RowColumn::rangeYd, 5, 0},
    {"HEIGHT", RowColumn::sightHeightIn, 3, 1},
    {"TIME  ", RowColumn::timeS, 1, 3},
    {"M-R   ", RowColumn::midRangeIn, 3, 1},
}};

// The field of one row in one line, as printed.
std::string sightInField(const SightInLine& line, const RowTableRow& row);

// The four lines of range, height, time and mid-range height for rows 1 to 10.
void printSightInTable(const ShotState& state, Console& console);

}  // namespace ballistics

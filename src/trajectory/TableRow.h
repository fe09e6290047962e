#pragma once

#include "console/Console.h"
#include "shot/ShotState.h"
#include "trajectory/Integrator.h"
#include "trajectory/RowTable.h"

#include <string>
#include <string_view>

namespace ballistics {

/// The printed values of one ballistic table row and its four terminal-effect figures.
struct RowValues {
    double rowEnergyFtLb = 0;
    double printedDropIn = 0;  // the printed fit, not the drop kept in rowTable
    double rowDriftIn = 0;
    double rowMomentumLbS = 0;
    double rowPenetrationIn = 0;
    double taylorIndex = 0;
    std::string_view taylorClass;
    double optimalGameWeightLb = 0;
    double arnoldIndex = 0;
    std::string_view arnoldClass;
    double waterForceLb = 0;
};

std::string_view taylorClassOf(double taylorIndex);
std::string_view arnoldClassOf(double arnoldIndex);

// The energy of the bullet at a velocity, as a table row works it out.
double rowEnergyFtLb(double velocityFps, const ShotState& state);

RowValues computeRowValues(const RowSample& sample, const ShotState& state);

/// What a range card prints of a row: the table's energy, printed drop and drift, and the row
/// table's entry for the path height.
struct CardRowValues {
    double rowEnergyFtLb = 0;
    double printedDropIn = 0;
    double rowDriftIn = 0;
    RowTableEntry entry;
};

// The card's values by the table's operations, and the same first fault as computeRowValues
// followed by rowTableEntryOf: the columns the card does not print are worked out only when
// their operands could make them fault. cosElevation is the cosine of elevationRadians(state).
CardRowValues computeCardRowValues(const RowSample& sample, const ShotState& state,
                                   double cosElevation);

// One line of the ballistic table; the index column follows stopIndexChoice 1 to 4. The text
// printed, without the line end, goes into `printedText` when one is given.
void printTableRow(Console& console, const RowSample& sample, const RowValues& values,
                   double stopIndexChoice, std::string* printedText = nullptr);

}  // namespace ballistics

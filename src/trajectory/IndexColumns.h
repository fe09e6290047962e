#pragma once

#include "trajectory/TableRow.h"

#include <string_view>

namespace ballistics {

// One of the four terminal-effect columns the S dialogue chooses between: its two heading
// lines, its line in the dialogue, and which of a row's values it shows. Every value is worked
// out for every row (computeRowValues), whichever column is shown, so that the faults of a row
// do not depend on the choice.
struct IndexColumn {
    std::string_view title;     // first heading line
    std::string_view unit;      // second heading line
    std::string_view menuLine;  // the line of the S dialogue
    double RowValues::*value;
    int intDigits;                         // a whole number in sign, intDigits and no point
    std::string_view RowValues::*classText;  // the class after the number, or none
};

inline constexpr IndexColumn indexColumns[] = {
    {"TAYLOR", "INDEX", "1 - TAYLOR INDEX", &RowValues::taylorIndex, 4, &RowValues::taylorClass},
    {"OPTIMAL", "WEIGHT LB", "2 - OPTIMAL GAME WEIGHT", &RowValues::optimalGameWeightLb, 5,
     nullptr},
    {"ARNOLD", "INDEX", "3 - ARNOLD INDEX", &RowValues::arnoldIndex, 4, &RowValues::arnoldClass},
    {"WATER", "FORCE LB", "4 - WATER PRESSURE", &RowValues::waterForceLb, 5, nullptr},
};

// The column of stopIndexChoice 1 to 4; any other choice, fractions included, shows none.
inline const IndexColumn* indexColumnFor(double stopIndexChoice) {
    for (int choice = 1; choice <= 4; ++choice)
        if (stopIndexChoice == choice) return &indexColumns[choice - 1];
    return nullptr;
}

}  // namespace ballistics

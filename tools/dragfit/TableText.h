#pragma once

/// The text of a drag table file: the row count, then one row per band, fastest first.

#include "dragfit/DragFit.h"

#include <string>
#include <vector>

namespace ballistics::dragfit {

// The shortest decimal that reads back as the same double, with an upper-case exponent
// ("55.8225", "1.2345E-05"): at most 17 significant digits, which the table loader reads
// exactly.
std::string shortestNumberText(double value);

// "threshold, dragA, dragM" rows after the row count, each line ended by CR LF.
std::string dragTableText(const std::vector<TableBand>& bands);

}  // namespace ballistics::dragfit

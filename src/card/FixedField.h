#pragma once

#include <string>

namespace ballistics {

// Appends formatFixed(value, intDigits, decimals) to `line` without building a string for the
// field: the text card writes some 11,000 of them for a card at every yard. Fields that
// formatFixed shows as asterisks, and values too long for the direct way, are formatFixed's own.
void appendFixedField(std::string& line, double value, int intDigits, int decimals);

}  // namespace ballistics

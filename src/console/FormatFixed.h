#pragma once

#include <string>

namespace ballistics {

// Fixed-width report text: sign position, intDigits integer positions, point and decimals;
// a blank and asterisks when the value does not fit.
std::string formatFixed(double value, int intDigits, int decimals);

}  // namespace ballistics

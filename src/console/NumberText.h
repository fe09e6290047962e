#pragma once

#include <string>

namespace ballistics {

// The `printedNumber` form: sign position, up to 15 significant digits, trailing blank.
std::string printedNumber(double value);
// The same without the trailing blank.
std::string numberString(double value);

}  // namespace ballistics

#pragma once

#include <cstddef>
#include <string>

namespace ballistics {

// The `printedNumber` form: sign position, up to 15 significant digits, trailing blank.
std::string printedNumber(double value);
// The same without the trailing blank.
std::string numberString(double value);

// Room for the text of a whole number below 10^15: sign position and up to 15 digits.
inline constexpr std::size_t wholeNumberTextRoom = 16;
// The numberString text of a whole value of magnitude below 10^15, written into `text` (at
// least wholeNumberTextRoom characters) without building a string; returns its length.
std::size_t writeWholeNumberText(double wholeValue, char* text);

}  // namespace ballistics

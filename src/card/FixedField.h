#pragma once

#include <cstddef>

namespace ballistics {

// Room for any field writeFixedField writes of a layout with intDigits + decimals <= 38.
inline constexpr std::size_t fixedFieldRoom = 40;

// Writes formatFixed(value, intDigits, decimals) into `field` (fixedFieldRoom characters) without
// building a string for it, and returns its width: the text card writes some 11,000 of them for a
// card at every yard. Fields that formatFixed shows as asterisks, and values too long for the
// direct way, are copied from formatFixed itself.
std::size_t writeFixedField(char* field, double value, int intDigits, int decimals);

// The same with the layout built in, for the layouts of up to 6 integer digits and 4 decimals;
// nullptr for others. Each card row writes eleven fields of the same eleven layouts.
using FixedFieldWriter = std::size_t (*)(char* field, double value);
FixedFieldWriter fixedFieldWriterOf(int intDigits, int decimals);

}  // namespace ballistics

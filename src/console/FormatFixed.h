#pragma once

#include <string>

namespace ballistics {

// Fixed-width report text: sign position, intDigits integer positions, point and decimals;
// a blank and asterisks when the value does not fit. intDigits and decimals are not negative.
std::string formatFixed(double value, int intDigits, int decimals);

// The width of that text.
constexpr int fixedFieldWidth(int intDigits, int decimals) {
    return intDigits + decimals + (decimals > 0 ? 2 : 1);
}

// The same text written into `field`, every one of its fixedFieldWidth characters, for a caller
// that prints it without building a string. The text is ASCII, one character to a byte.
void writeFixed(double value, int intDigits, int decimals, char* field);

// writeFixed with the layout built in, for the layouts of up to 8 integer digits and 4 decimals
// (every layout of the ballistic table's rows); nullptr for others.
using FixedFieldWriter = void (*)(double value, char* field);
FixedFieldWriter fixedFieldWriterOf(int intDigits, int decimals);

}  // namespace ballistics

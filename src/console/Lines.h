#pragma once

#include "console/Console.h"

#include <string_view>

namespace ballistics {

// A whole line of text.
inline void printLine(Console& console, std::string_view text) {
    console.printText(text);
    console.endLine();
}

// A label and its value in a fixed field on a line of their own.
inline void printLabelledFixed(Console& console, std::string_view label, double value,
                               int intDigits, int decimals) {
    console.printText(label);
    console.printFixed(value, intDigits, decimals);
    console.endLine();
}

}  // namespace ballistics

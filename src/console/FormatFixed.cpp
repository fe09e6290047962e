/*
 * Gives one fixed-width field layout three ways in: written into a caller's buffer, returned as a
 * string, or through a table of writers, each compiled for its own layout.
 */
#include "console/FormatFixed.h"
#include "console/FixedFieldOfLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

namespace ballistics {

namespace {

constexpr int layoutDecimals = 5;   // 0 to 4 decimals
constexpr int layoutIntDigits = 9;  // 0 to 8 integer digits

template <std::size_t... layout>
constexpr std::array<FixedFieldWriter, sizeof...(layout)> writersOf(
    std::index_sequence<layout...>) {
    // Entry n serves n / 5 integer digits and n % 5 decimals: 16 is 3 and 1, which
    // fixedFieldWriterOf finds again as 3 * 5 + 1.
    return {&writeFixedOfLayout<static_cast<int>(layout) / layoutDecimals,
                                static_cast<int>(layout) % layoutDecimals>...};
}

constexpr auto layoutWriters =
    writersOf(std::make_index_sequence<layoutIntDigits * layoutDecimals>());

}  // namespace

void writeFixed(double value, int intDigits, int decimals, char* field) {
    fixedField::writeField(value, intDigits, decimals, field);
}

FixedFieldWriter fixedFieldWriterOf(int intDigits, int decimals) {
    // Both bounds matter: 0 integer digits with 5 decimals would otherwise land on entry 5, the
    // writer for 1 and 0.
    if (intDigits < 0 || intDigits >= layoutIntDigits || decimals < 0 ||
        decimals >= layoutDecimals)
        return nullptr;
    return layoutWriters[static_cast<std::size_t>(intDigits * layoutDecimals + decimals)];
}

std::string formatFixed(double value, int intDigits, int decimals) {
    std::string field(static_cast<std::size_t>(fixedFieldWidth(intDigits, decimals)), ' ');
    writeFixed(value, intDigits, decimals, field.data());
    return field;
}

}  // namespace ballistics

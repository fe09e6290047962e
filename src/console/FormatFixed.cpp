#include "base/Checked.h"
#include "console/FormatFixed.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace ballistics {

namespace {

void writeAsterisks(int width, char* field) {
    field[0] = ' ';
    std::fill_n(field + 1, width - 1, '*');
}

// Past this the text of the scaled whole number switches to its exponent form, which the
// column layout cannot hold: such values show as the asterisk field of their width.
constexpr double scaledLimit = 1e15;

}  // namespace

void writeFixed(double value, int intDigits, int decimals, char* field) {
    const int width = fixedFieldWidth(intDigits, decimals);
    const double scaled = std::floor(powerOfTen(decimals) * value + 0.5);
    if (!std::isfinite(scaled) || std::fabs(scaled) >= scaledLimit) {
        writeAsterisks(width, field);
        return;
    }

    // From the right: the last `decimals` digits of the scaled whole number after the point,
    // zeros where it has fewer; then the rest of its digits (a lone 0 when there are no
    // decimals), its sign position and blanks. More digits in front of the point than intDigits
    // do not fit.
    auto digits = static_cast<unsigned long long>(std::fabs(scaled));
    char* next = field + width;
    const auto takeDigit = [&] {
        *--next = static_cast<char>('0' + digits % 10);
        digits /= 10;
    };
    if (decimals > 0) {
        for (int place = 0; place < decimals; ++place) takeDigit();
        *--next = '.';
    }
    for (bool loneZero = decimals <= 0; digits != 0 || loneZero; loneZero = false) {
        // The first position stays for the sign.
        if (next - field < 2) {
            writeAsterisks(width, field);
            return;
        }
        takeDigit();
    }
    *--next = scaled < 0 ? '-' : ' ';
    while (next != field) *--next = ' ';
}

std::string formatFixed(double value, int intDigits, int decimals) {
    std::string field(static_cast<std::size_t>(fixedFieldWidth(intDigits, decimals)), ' ');
    writeFixed(value, intDigits, decimals, field.data());
    return field;
}

}  // namespace ballistics

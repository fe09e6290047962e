#include "base/Checked.h"
#include "console/FormatFixed.h"
#include "console/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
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

    // The sign position and digits of the scaled whole number, as its number text has them.
    // The last `decimals` digits go after the point, with zeros in front when there are fewer;
    // the sign position and the digits before them stand right-justified in front of the
    // point, and a number with more of those than intDigits does not fit.
    std::array<char, wholeNumberTextRoom> number;
    const std::size_t digitCount = writeWholeNumberText(scaled, number.data()) - 1;
    const char* digits = number.data() + 1;
    const auto decimalCount = static_cast<std::size_t>(std::max(decimals, 0));
    const std::size_t wholeDigits = digitCount > decimalCount ? digitCount - decimalCount : 0;
    const auto frontWidth = static_cast<std::size_t>(intDigits) + 1;
    if (wholeDigits + 1 > frontWidth) {
        writeAsterisks(width, field);
        return;
    }

    char* signPosition = std::fill_n(field, frontWidth - 1 - wholeDigits, ' ');
    *signPosition = number[0];
    std::copy_n(digits, wholeDigits, signPosition + 1);
    if (decimals > 0) {
        char* point = field + frontWidth;
        *point = '.';
        const std::size_t decimalDigits = digitCount - wholeDigits;
        char* afterZeros = std::fill_n(point + 1, decimalCount - decimalDigits, '0');
        std::copy_n(digits + wholeDigits, decimalDigits, afterZeros);
    }
}

std::string formatFixed(double value, int intDigits, int decimals) {
    std::string field(static_cast<std::size_t>(fixedFieldWidth(intDigits, decimals)), ' ');
    writeFixed(value, intDigits, decimals, field.data());
    return field;
}

}  // namespace ballistics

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

std::string asteriskField(int width) {
    std::string field(1, ' ');
    return field.append(static_cast<std::size_t>(width - 1), '*');
}

// Past this the text of the scaled whole number switches to its exponent form, which the
// column layout cannot hold: such values show as the asterisk field of their width.
constexpr double scaledLimit = 1e15;

}  // namespace

std::string formatFixed(double value, int intDigits, int decimals) {
    const int width = intDigits + decimals + (decimals > 0 ? 2 : 1);
    const double scaled = std::floor(powerOfTen(decimals) * value + 0.5);
    if (!std::isfinite(scaled) || std::fabs(scaled) >= scaledLimit) return asteriskField(width);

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
    if (wholeDigits + 1 > frontWidth) return asteriskField(width);

    std::string field(static_cast<std::size_t>(width), ' ');
    char* signPosition = field.data() + (frontWidth - 1 - wholeDigits);
    *signPosition = number[0];
    std::copy_n(digits, wholeDigits, signPosition + 1);
    if (decimals > 0) {
        char* point = field.data() + frontWidth;
        *point = '.';
        const std::size_t decimalDigits = digitCount - wholeDigits;
        char* afterZeros = std::fill_n(point + 1, decimalCount - decimalDigits, '0');
        std::copy_n(digits + wholeDigits, decimalDigits, afterZeros);
    }
    return field;
}

}  // namespace ballistics

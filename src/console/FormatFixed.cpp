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
    // An infinite or undefined value has no digits to lay out; the checked arithmetic keeps
    // them from every caller, and the field would otherwise be built from the text "inf".
    if (!std::isfinite(value)) return asteriskField(width);
    const double scaled = std::floor(powerOfTen(decimals) * value + 0.5);
    if (!std::isfinite(scaled) || std::fabs(scaled) >= scaledLimit) return asteriskField(width);

    // Right-justify the sign position and digits of the scaled whole number in W characters; a
    // number too long for them loses its leading characters, which the overflow test catches.
    // The texts are short enough to live in fixed buffers: a report line formats ~100 fields.
    std::array<char, wholeNumberTextRoom> number;
    const std::size_t numberLength = writeWholeNumberText(scaled, number.data());
    const auto fieldWidth = static_cast<std::size_t>(intDigits + decimals + 1);
    std::array<char, 40> justified;
    const std::size_t kept = std::min(numberLength, fieldWidth);
    std::fill_n(justified.begin(), fieldWidth - kept, ' ');
    std::copy_n(number.begin() + static_cast<std::ptrdiff_t>(numberLength - kept), kept,
                justified.begin() + static_cast<std::ptrdiff_t>(fieldWidth - kept));

    std::array<char, 41> candidate;
    std::size_t length = fieldWidth;
    if (decimals == 0) {
        std::copy_n(justified.begin(), fieldWidth, candidate.begin());
    } else {
        // The point goes in front of the last `decimals` digits; when fewer digits stand there,
        // zeros follow the point and the blanks (and the sign) move in front of it.
        const auto firstDecimal = static_cast<std::size_t>(intDigits + 1);
        std::size_t j = firstDecimal;
        while (justified[j] < '0') ++j;
        const std::size_t k = j - firstDecimal;  // decimal positions without a digit
        auto out = std::copy_n(justified.begin() + static_cast<std::ptrdiff_t>(k),
                               intDigits + 1, candidate.begin());
        *out++ = '.';
        out = std::fill_n(out, k, '0');
        std::copy(justified.begin() + static_cast<std::ptrdiff_t>(j),
                  justified.begin() + static_cast<std::ptrdiff_t>(fieldWidth), out);
        length = fieldWidth + 1;
    }
    if (candidate[0] > '/') return asteriskField(width);
    return std::string(candidate.data(), length);
}

}  // namespace ballistics

#include "card/FixedField.h"

#include "base/Checked.h"
#include "console/FormatFixed.h"

#include <cmath>
#include <cstdint>

namespace ballistics {

namespace {

// More digits than this and the direct way hands over to formatFixed.
constexpr int directDigitsMax = 15;

}  // namespace

void appendFixedField(std::string& line, double value, int intDigits, int decimals) {
    const int digitPositions = intDigits + decimals;
    // The rounding formatFixed does, operation for operation, so that the digits are its own.
    const double scaled = std::floor(powerOfTen(decimals) * value + 0.5);
    // Not finite, or more digits than the field holds: formatFixed's asterisks (NaN fails the
    // comparison too). A field of no digit positions has no room even for a zero.
    if (digitPositions == 0 || digitPositions > directDigitsMax ||
        !(std::fabs(scaled) < powerOfTen(digitPositions))) {
        line += formatFixed(value, intDigits, decimals);
        return;
    }
    // formatFixed's layout: the digits right-justified with the point before the last
    // `decimals` of them, zeros after the point when fewer stand there, no zero in front of
    // the point, the sign just before the first character written, blanks in front.
    char field[directDigitsMax + 3];
    const int width = digitPositions + (decimals > 0 ? 2 : 1);
    char* first = field + width;
    auto magnitude = static_cast<std::uint64_t>(std::fabs(scaled));
    for (int place = 0; place < decimals; ++place) {
        *--first = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    }
    if (decimals > 0) *--first = '.';
    else if (magnitude == 0) *--first = '0';
    for (; magnitude != 0; magnitude /= 10) *--first = static_cast<char>('0' + magnitude % 10);
    if (scaled < 0) *--first = '-';
    while (first != field) *--first = ' ';
    line.append(field, static_cast<std::size_t>(width));
}

}  // namespace ballistics

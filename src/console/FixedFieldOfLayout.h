#pragma once

#include "base/Checked.h"
#include "console/FormatFixed.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <cstring>

namespace ballistics {

namespace fixedField {

// Past this the text of the scaled whole number switches to its exponent form, which the
// column layout cannot hold: such values show as the asterisk field of their width.
inline constexpr int scaledDigitsMax = 15;

// "00" to "99": two digits at a time halve the divisions.
inline constexpr char digitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// 10^digits for 0 to 15 digits, as a whole number to compare a magnitude with.
inline unsigned long long wholePowerOfTen(int digits) {
    static constexpr std::array<unsigned long long, scaledDigitsMax + 1> powers = [] {
        std::array<unsigned long long, scaledDigitsMax + 1> all{};
        unsigned long long power = 1;
        for (unsigned long long& entry : all) {
            entry = power;
            power *= 10;
        }
        return all;
    }();
    return powers[static_cast<std::size_t>(digits)];
}

inline void writeAsterisks(int width, char* field) {
    field[0] = ' ';
    std::fill_n(field + 1, width - 1, '*');
}

// Writes the last `count` digits of `number` (zeros when it has fewer) in front of `first`,
// moving it back over them, and returns the digits in front of them.
template <class Unsigned>
[[gnu::always_inline]] inline Unsigned writeLastDigits(char*& first, Unsigned number, int count) {
    for (; count >= 2; count -= 2) {
        const Unsigned rest = number / 100;
        first -= 2;
        std::memcpy(first, digitPairs + 2 * (number - 100 * rest), 2);
        number = rest;
    }
    if (count == 1) {
        *--first = static_cast<char>('0' + number % 10);
        number /= 10;
    }
    return number;
}

// From the right, in front of `end`: the last `decimals` digits after the point, zeros where
// the number has fewer; then the rest of its digits (no zero in front of the point, a lone 0
// when there are no decimals), the sign just before them. The blanks in front are there already.
template <class Unsigned>
[[gnu::always_inline]] inline void writeDigits(Unsigned magnitude, bool negative, int decimals,
                                               char* end) {
    char* first = end;
    magnitude = writeLastDigits(first, magnitude, decimals);
    if (decimals > 0) *--first = '.';
    if (magnitude != 0 || decimals == 0) {
        while (magnitude >= 100) magnitude = writeLastDigits(first, magnitude, 2);
        writeLastDigits(first, magnitude, magnitude >= 10 ? 2 : 1);
    }
    if (negative) *--first = '-';
}

// The field; inlined into the writers of one layout, which give the layout as constants.
[[gnu::always_inline]] inline void writeField(double value, int intDigits, int decimals,
                                              char* field) {
    const int width = fixedFieldWidth(intDigits, decimals);
    const int digitPositions = intDigits + decimals;
    // Rounded by floor(10^decimals x value + 0.5), the floor taken exactly through a whole
    // number (a magnitude under 10^15 converts exactly). Not finite (NaN fails the comparison
    // too) or too big: asterisks, and so for a field of no digit positions, without room even
    // for a zero.
    const double halfUp = powerOfTen(decimals) * value + 0.5;
    if (digitPositions == 0 || !(std::fabs(halfUp) < powerOfTen(scaledDigitsMax))) {
        writeAsterisks(width, field);
        return;
    }
    auto whole = static_cast<long long>(halfUp);
    if (static_cast<double>(whole) > halfUp) --whole;
    auto magnitude = static_cast<unsigned long long>(whole < 0 ? -whole : whole);
    // More digits than the positions (or a floor of -10^15) do not fit.
    const int roomDigits = std::min(digitPositions, scaledDigitsMax);
    if (magnitude >= wholePowerOfTen(roomDigits)) {
        writeAsterisks(width, field);
        return;
    }

    std::memset(field, ' ', static_cast<std::size_t>(width));
    // Up to nine digits fit 32 bits, whose divisions by 100 and 10 take a multiplication by a
    // 32-bit constant where 64 bits take a wide one and its corrections.
    if (roomDigits <= 9)
        writeDigits(static_cast<std::uint32_t>(magnitude), whole < 0, decimals, field + width);
    else
        writeDigits(magnitude, whole < 0, decimals, field + width);
}

}  // namespace fixedField

// writeFixed with the layout given as constants: inline, for a writer of many fields of a few
// layouts (a card's rows), which then calls no function per field.
template <int intDigits, int decimals>
void writeFixedOfLayout(double value, char* field) {
    fixedField::writeField(value, intDigits, decimals, field);
}

}  // namespace ballistics

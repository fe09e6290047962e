#include "card/FixedField.h"

#include "console/FormatFixed.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

namespace ballistics {

namespace {

// The direct way takes fields of up to this many digit positions.
constexpr int directDigitsMax = 15;

// 10^d, exact, as formatFixed scales by it.
constexpr std::array<double, directDigitsMax + 1> powersOfTen{
    1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// "00" to "99": two digits at a time halve the divisions.
constexpr char digitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the last `count` digits of `number` (zeros when it has fewer) in front of `first`,
// moving it back over them, and returns the digits in front of them.
[[gnu::always_inline]] inline unsigned long long writeLastDigits(char*& first,
                                                              unsigned long long number, int count) {
    for (; count >= 2; count -= 2) {
        const unsigned long long rest = number / 100;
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

std::size_t copyOfFormatFixed(char* field, double value, int intDigits, int decimals) {
    const std::string text = formatFixed(value, intDigits, decimals);
    const std::size_t width = std::min(text.size(), fixedFieldRoom);
    std::memcpy(field, text.data(), width);
    return width;
}

// The field, for a layout that the writers of one layout give as constants.
[[gnu::always_inline]] inline std::size_t writeField(char* field, double value, int intDigits,
                                                     int decimals) {
    const int digitPositions = intDigits + decimals;
    // A field of no digit positions has no room even for a zero; past ten decimals formatFixed
    // scales by a power that the table here does not hold.
    if (intDigits < 0 || decimals < 0 || decimals > 10 || digitPositions == 0 ||
        digitPositions > directDigitsMax)
        return copyOfFormatFixed(field, value, intDigits, decimals);
    // formatFixed rounds by floor(10^decimals x value + 0.5); the same product and sum, and their
    // floor taken exactly through a whole number (a magnitude under 10^15 converts exactly).
    const double halfUp = powersOfTen[static_cast<std::size_t>(decimals)] * value + 0.5;
    // Not finite (NaN fails the comparison too), or too big: formatFixed's asterisks.
    if (!(std::fabs(halfUp) < powersOfTen[directDigitsMax]))
        return copyOfFormatFixed(field, value, intDigits, decimals);
    auto whole = static_cast<long long>(halfUp);
    if (static_cast<double>(whole) > halfUp) --whole;
    auto magnitude = static_cast<unsigned long long>(whole < 0 ? -whole : whole);
    if (static_cast<double>(magnitude) >= powersOfTen[static_cast<std::size_t>(digitPositions)])
        return copyOfFormatFixed(field, value, intDigits, decimals);

    // formatFixed's layout: the digits right-justified with the point before the last
    // `decimals` of them, zeros after the point when fewer stand there, no zero in front of
    // the point, the sign just before the first character written, blanks in front.
    std::memset(field, ' ', fixedFieldRoom);
    const int width = digitPositions + (decimals > 0 ? 2 : 1);
    char* first = field + width;
    magnitude = writeLastDigits(first, magnitude, decimals);
    if (decimals > 0) *--first = '.';
    // The whole part's digits; a whole field shows a zero, a field with decimals does not.
    if (magnitude != 0 || decimals == 0) {
        while (magnitude >= 100) magnitude = writeLastDigits(first, magnitude, 2);
        writeLastDigits(first, magnitude, magnitude >= 10 ? 2 : 1);
    }
    if (whole < 0) *--first = '-';
    return static_cast<std::size_t>(width);
}

template <int intDigits, int decimals>
std::size_t writeFieldOfLayout(char* field, double value) {
    return writeField(field, value, intDigits, decimals);
}

constexpr int layoutDecimals = 5;  // 0 to 4 decimals
constexpr int layoutIntDigits = 7;  // 0 to 6 integer digits

template <std::size_t... layout>
constexpr std::array<FixedFieldWriter, sizeof...(layout)> writersOf(
    std::index_sequence<layout...>) {
    return {&writeFieldOfLayout<static_cast<int>(layout) / layoutDecimals,
                                static_cast<int>(layout) % layoutDecimals>...};
}

constexpr auto layoutWriters =
    writersOf(std::make_index_sequence<layoutIntDigits * layoutDecimals>());

}  // namespace

std::size_t writeFixedField(char* field, double value, int intDigits, int decimals) {
    return writeField(field, value, intDigits, decimals);
}

FixedFieldWriter fixedFieldWriterOf(int intDigits, int decimals) {
    if (intDigits < 0 || intDigits >= layoutIntDigits || decimals < 0 ||
        decimals >= layoutDecimals)
        return nullptr;
    return layoutWriters[static_cast<std::size_t>(intDigits * layoutDecimals + decimals)];
}

}  // namespace ballistics

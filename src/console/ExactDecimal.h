#pragma once

#include <string>

namespace ballistics {

// The decimal value of a finite non-negative double, every digit of it: a binary fraction
// always ends in decimal (after at most 1074 places), so digits * 10^powerOfLast is the stored
// value itself, unrounded. The number texts round from this, so every build prints the same
// digits whatever its C++ library offers for floating-point text.
struct ExactDecimal {
    std::string digits;  // most significant first, no leading or trailing zeros; "0" for zero
    int powerOfLast = 0;

    int powerOfFirst() const { return powerOfLast + static_cast<int>(digits.size()) - 1; }
    // The digit that stands for 10^power, 0 outside the digits.
    int digitAt(int power) const;
    // The value rounded to a whole multiple of 10^power, a half (a digit of 5 or more below that
    // place, since the digits are exact) rounding up, in the same form: no leading or trailing
    // zeros, {"0", 0} for zero.
    ExactDecimal roundedAt(int power) const;
};

ExactDecimal exactDecimal(double magnitude);

}  // namespace ballistics

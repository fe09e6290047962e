#include "base/Checked.h"
#include "console/ExactDecimal.h"
#include "console/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace ballistics {

namespace {

constexpr int significantDigits = 15;

// Rounds the exact binary value to 15 significant digits, a 16th digit of 5 or more rounding up.
ExactDecimal roundToSignificant(double magnitude) {
    const ExactDecimal exact = exactDecimal(magnitude);
    return exact.roundedAt(exact.powerOfFirst() - (significantDigits - 1));
}

std::string plainOrExponentForm(const ExactDecimal& number) {
    const std::string& d = number.digits;
    const int k = static_cast<int>(d.size());
    const int p = number.powerOfLast;
    if (p >= 0 && k + p <= significantDigits) return d + std::string(static_cast<std::size_t>(p), '0');
    if (p < 0 && -p <= significantDigits) {
        if (k > -p) {
            const auto whole = static_cast<std::size_t>(k + p);
            return d.substr(0, whole) + "." + d.substr(whole);
        }
        std::string text(1, '.');
        text.append(static_cast<std::size_t>(-p - k), '0');
        return text.append(d);
    }
    std::string text(1, d[0]);
    if (k > 1) text.append(1, '.').append(d, 1);
    const int exponent = k - 1 + p;
    text += exponent >= 0 ? "E+" : "E-";
    text += std::to_string(exponent >= 0 ? exponent : -exponent);
    return text;
}

// Room for the text of a whole number below 10^15: sign position and up to 15 digits.
constexpr std::size_t wholeNumberTextRoom = 16;

// The numberString text of a whole value of magnitude below 10^15, written into `text` without
// building a string; returns its length.
std::size_t writeWholeNumberText(double wholeValue, char* text) {
    text[0] = wholeValue < 0 ? '-' : ' ';
    const auto result = std::to_chars(text + 1, text + wholeNumberTextRoom,
                                      static_cast<long long>(std::fabs(wholeValue)));
    return static_cast<std::size_t>(result.ptr - text);
}

}  // namespace

std::string numberString(double value) {
    if (value == 0) return " 0";
    checked(value, Place::printedNumber);  // an infinite value cannot be put into text
    const double magnitude = std::fabs(value);
    // A whole number of up to 15 digits is its own 15-digit form; report columns print only
    // such numbers, so they skip the exact expansion.
    if (magnitude < 1e15 && std::floor(magnitude) == magnitude) {
        std::array<char, wholeNumberTextRoom> text;
        return std::string(text.data(), writeWholeNumberText(value, text.data()));
    }
    std::string text(1, value < 0 ? '-' : ' ');
    return text.append(plainOrExponentForm(roundToSignificant(magnitude)));
}

std::string printedNumber(double value) { return numberString(value) + " "; }

}  // namespace ballistics

/*
 * Turns reply text into a double by reading as far as it makes sense and ignoring the rest. An
 * ampersand hands over to the 16-bit reader; otherwise the digits are gathered without their
 * point, the point and any written exponent are folded into one decimal exponent, and strtod
 * converts the result.
 */
#include "base/Checked.h"
#include "console/ReplyNumber.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace ballistics {

namespace {

constexpr std::size_t maxSignificantDigits = 18;
// Exponents are saturated here: far past the double range either way, and safe to add up.
constexpr long exponentLimit = 100000;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Starting from the base makes characters that are no digit fail the last test, just as 8 does in
// octal.
int digitValue(char c, int base) {
    int value = base;
    if (c >= '0' && c <= '9') value = c - '0';
    else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    return value < base ? value : -1;
}

// "&H1F", "&O17", "&Q17", "&B101", "&17": a 16-bit signed whole number.
double ampersandNumber(std::string_view text) {
    std::size_t i = 0;
    int base = 8;
    if (i < text.size()) {
        const char letter = text[i];
        if (letter == 'H' || letter == 'h') base = 16, ++i;
        else if (letter == 'O' || letter == 'o' || letter == 'Q' || letter == 'q') base = 8, ++i;
        else if (letter == 'B' || letter == 'b') base = 2, ++i;
    }
    long value = 0;
    bool anyDigit = false;
    for (; i < text.size(); ++i) {
        const int digit = digitValue(text[i], base);
        if (digit < 0) break;
        anyDigit = true;
        value = value * base + digit;
        // Leaving at the first value above 16 bits also keeps the accumulation from overflowing.
        if (value > 0xFFFF) return 0;
    }
    if (!anyDigit) return 0;
    // The upper half wraps to negative numbers: &HFFFF is 65535 - 65536 = -1, while &H7FFF stays
    // 32767.
    return static_cast<double>(value >= 0x8000 ? value - 0x10000 : value);
}

}  // namespace

double replyNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    if (i < text.size() && text[i] == '&') return ampersandNumber(text.substr(i + 1));

    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    // Up to 18 significant digits are kept; later digits only move the decimal exponent.
    std::string significant;
    long exponent = 0;
    bool anyDigit = false;
    bool seenPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !seenPoint) {
            seenPoint = true;
            continue;
        }
        if (c < '0' || c > '9') break;
        anyDigit = true;
        // Leading zeros are not stored, but after the point they still count: ".05" leaves "5"
        // with exponent -2.
        if (significant.empty() && c == '0') {
            if (seenPoint) --exponent;
        } else if (significant.size() < maxSignificantDigits) {
            significant.push_back(c);
            if (seenPoint) --exponent;
        } else if (!seenPoint) {
            ++exponent;
        }
    }
    // A zero returns before the sign is applied, so "-0" gives plain 0.
    if (!anyDigit || significant.empty()) return 0;

    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        std::size_t j = i + 1;
        bool exponentNegative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponentNegative = text[j++] == '-';
        long written = 0;
        bool exponentDigit = false;
        for (; j < text.size() && text[j] >= '0' && text[j] <= '9'; ++j) {
            exponentDigit = true;
            // The test comes before the multiplication, so the value stops growing at six digits
            // however many are typed.
            if (written < exponentLimit) written = written * 10 + (text[j] - '0');
        }
        // An exponent letter without digits changes nothing: "5E" is 5.
        if (exponentDigit) exponent += exponentNegative ? -written : written;
    }
    if (exponent > exponentLimit) exponent = exponentLimit;
    if (exponent < -exponentLimit) exponent = -exponentLimit;

    // With no point in the text, strtod does not depend on the locale's decimal character.
    const std::string decimal = significant + "e" + std::to_string(exponent);
    const double magnitude = std::strtod(decimal.c_str(), nullptr);
    checked(magnitude, Place::storeNumber);
    return negative ? -magnitude : magnitude;
}

}  // namespace ballistics

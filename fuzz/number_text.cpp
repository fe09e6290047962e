// The number texts over arbitrary doubles: the printedNumber form (sign position, at most 15
// significant digits, a trailing blank) reads back through replyNumber within 1E-14 of the
// value; formatFixed is always as wide as its field and, unless it is the asterisk field,
// holds exactly the rounded scaled value; usingField keeps its template's number field or
// widens it behind a "%"; the hand-written exact expansion they round from equals the native
// library's exact conversion.
//
// Input: 8 bytes of a double, then one byte each for the integer positions and the decimals.

#include "LibraryExpansion.h"
#include "base/Fatal.h"
#include "console/ExactDecimal.h"
#include "console/FormatFixed.h"
#include "console/NumberText.h"
#include "console/ReplyNumber.h"
#include "console/UsingField.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using namespace ballistics;

// The largest value whose 15-digit text still reads back inside the double range.
constexpr double largestRereadable = 1.79769313486231e308;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Sign position, then digits with at most one point, or d1.d2...E+x; no zero before the point,
// no trailing zeros after it, at most 15 digits; a trailing blank.
void checkPrintedForm(double value, const std::string& text) {
    if (text.size() < 3 || text.back() != ' ') std::abort();
    if (text[0] != (value < 0 ? '-' : ' ')) std::abort();
    const std::string body = text.substr(1, text.size() - 2);
    if (value == 0) {
        if (body != "0") std::abort();
        return;
    }
    const std::size_t exponentAt = body.find('E');
    const std::string mantissa = body.substr(0, exponentAt);
    int digits = 0;
    for (char c : mantissa)
        if (isDigit(c)) ++digits;
        else if (c != '.') std::abort();
    if (digits < 1 || digits > 15) std::abort();
    if (mantissa.find('.') != mantissa.rfind('.')) std::abort();
    if (mantissa[0] == '0') std::abort();
    if (mantissa.find('.') != std::string::npos && mantissa.back() == '0') std::abort();
    if (mantissa.back() == '.') std::abort();
    if (exponentAt != std::string::npos) {
        if (mantissa.size() > 1 && mantissa[1] != '.') std::abort();
        const std::string exponent = body.substr(exponentAt + 1);
        if (exponent.size() < 2 || (exponent[0] != '+' && exponent[0] != '-')) std::abort();
        if (exponent[1] == '0') std::abort();
    }
}

void checkPrintedNumber(double value) {
    if (!std::isfinite(value)) {
        try {
            printedNumber(value);
        } catch (const FatalError& error) {
            if (error.code != (std::isnan(value) ? errInvalidOperation : errOverflow)) std::abort();
            return;
        }
        std::abort();
    }
    const std::string text = printedNumber(value);
    checkPrintedForm(value, text);
    if (numberString(value) + " " != text) std::abort();
    if (std::fabs(value) > largestRereadable) return;
    const double reread = replyNumber(text);
    if (std::fabs(reread - value) > 1e-14 * std::fabs(value)) std::abort();
}

std::string asteriskField(std::size_t width) { return " " + std::string(width - 1, '*'); }

// The signed whole number the digits of a formatFixed text stand for, point left out.
long long scaledDigitsOf(const std::string& text, int decimals) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative) ++i;
    long long scaled = 0;
    int integerDigits = 0;
    bool seenPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !seenPoint && decimals > 0) {
            if (text.size() - i - 1 != static_cast<std::size_t>(decimals)) std::abort();
            seenPoint = true;
            continue;
        }
        if (!isDigit(c)) std::abort();
        const bool onlyDigit = decimals == 0 && i + 1 == text.size();
        if (!seenPoint && integerDigits++ == 0 && c == '0' && !onlyDigit)
            std::abort();  // no zero in front of the point
        scaled = scaled * 10 + (c - '0');
    }
    if (decimals > 0 && !seenPoint) std::abort();
    return negative ? -scaled : scaled;
}

void checkFormatFixed(double value, int intDigits, int decimals) {
    const std::string text = formatFixed(value, intDigits, decimals);
    const auto width = static_cast<std::size_t>(intDigits + decimals + (decimals > 0 ? 2 : 1));
    if (text.size() != width) std::abort();
    const double scaled = std::floor(std::pow(10.0, decimals) * value + 0.5);
    const bool fits = std::isfinite(scaled) && std::fabs(scaled) < 1e15 &&
                      std::floor(std::fabs(scaled) / std::pow(10.0, decimals)) <
                          std::pow(10.0, intDigits);
    if (!fits) {
        if (text != asteriskField(width)) std::abort();
        return;
    }
    if (scaledDigitsOf(text, decimals) != static_cast<long long>(scaled)) std::abort();
}

constexpr std::array<std::string_view, 4> unitTemplates{"###.# FT/LB", "###.# FT/SEC",
                                                        "###.# LB-FT/SEC", "##.### INCH"};

void checkUsingField(double value) {
    if (!std::isfinite(value)) return;  // only checked results reach it
    for (std::string_view unitTemplate : unitTemplates) {
        const std::size_t literalAt = unitTemplate.find(' ');
        const std::string_view literal = unitTemplate.substr(literalAt);
        const std::size_t fieldWidth = literalAt;
        const int decimals = static_cast<int>(fieldWidth - unitTemplate.find('.') - 1);
        const std::string text = usingFieldText(unitTemplate, value);
        if (text.size() < literal.size() + fieldWidth) std::abort();
        if (text.substr(text.size() - literal.size()) != literal) std::abort();
        std::string number = text.substr(0, text.size() - literal.size());
        if (number.size() > fieldWidth) {
            if (number[0] != '%') std::abort();
            number.erase(0, 1);
            if (number.size() <= fieldWidth) std::abort();
        }
        const double shown = std::strtod(number.c_str(), nullptr);
        const double tolerance = 0.5 * std::pow(10.0, -decimals) * (1 + 1e-9) +
                                 std::fabs(value) * 1e-15;
        if (std::fabs(shown - value) > tolerance) std::abort();
        if (number.substr(number.find('.') + 1).size() != static_cast<std::size_t>(decimals))
            std::abort();
    }
}

void checkExactExpansion(double value) {
    if (!std::isfinite(value)) return;
    const ExactDecimal exact = exactDecimal(std::fabs(value));
    const ExactDecimal reference = testing::libraryExpansion(std::fabs(value));
    if (exact.digits != reference.digits || exact.powerOfLast != reference.powerOfLast)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(double)) return 0;
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    checkExactExpansion(value);
    checkPrintedNumber(value);
    checkUsingField(value);

    // The fields in use are at most 10 characters wide.
    const int intDigits = size > 8 ? 1 + data[8] % 9 : 2;
    const int maxDecimals = intDigits >= 9 ? 0 : 8 - intDigits;
    const int decimals = size > 9 ? data[9] % (maxDecimals + 1) : (maxDecimals > 0 ? 3 : 0);
    checkFormatFixed(value, intDigits, decimals);
    return 0;
}

// replyNumber over arbitrary text. It either returns a finite number or raises error 6, and it
// agrees with an independent reading of the same text: a 16-bit whole number after an ampersand,
// otherwise the longest leading decimal number, its digits past the 18th significant one taken
// as zeros and the rest converted with correct rounding.

#include "base/Fatal.h"
#include "console/ReplyNumber.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using ballistics::FatalError;

// Reply texts are never longer than this; beyond it only the absence of faults is checked.
constexpr std::size_t longestReply = 255;

struct Expected {
    bool overflow = false;
    double value = 0;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

double expectedAmpersand(std::string_view text) {
    std::size_t i = 0;
    unsigned base = 8;
    if (i < text.size()) {
        switch (text[i]) {
        case 'H': case 'h': base = 16; ++i; break;
        case 'O': case 'o': case 'Q': case 'q': base = 8; ++i; break;
        case 'B': case 'b': base = 2; ++i; break;
        default: break;
        }
    }
    unsigned long value = 0;
    bool anyDigit = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        unsigned digit = 99;
        if (isDigit(c)) digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
        if (digit >= base) break;
        anyDigit = true;
        value = value * base + digit;
        if (value > 0xFFFF) return 0;
    }
    if (!anyDigit) return 0;
    return value >= 0x8000 ? static_cast<double>(value) - 65536.0 : static_cast<double>(value);
}

Expected expectedDecimal(std::string_view text) {
    std::size_t i = 0;
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    int significant = 0;
    bool anyDigit = false;
    bool seenPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !seenPoint) {
            seenPoint = true;
            number += c;
            continue;
        }
        if (!isDigit(c)) break;
        anyDigit = true;
        if (c != '0' || significant > 0) ++significant;
        number += significant > 18 ? '0' : c;
    }
    if (!anyDigit) return {};
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
        const std::size_t firstDigit = j;
        while (j < text.size() && isDigit(text[j])) exponent += text[j++];
        if (j > firstDigit) number += exponent;
    }
    const double value = std::strtod(number.c_str(), nullptr);
    if (std::isinf(value)) return {true, 0};
    return {false, value};
}

Expected expectedNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
    if (i < text.size() && text[i] == '&') return {false, expectedAmpersand(text.substr(i + 1))};
    return expectedDecimal(text.substr(i));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<double> value;
    try {
        value = ballistics::replyNumber(text);
    } catch (const FatalError& error) {
        if (error.code != ballistics::errOverflow) std::abort();
    }
    if (value && !std::isfinite(*value)) std::abort();
    if (size > longestReply) return 0;

    const Expected expected = expectedNumber(text);
    if (expected.overflow != !value) std::abort();
    if (value && *value != expected.value) std::abort();
    return 0;
}

// replyNumber over arbitrary text. It either returns a finite number or raises error 6, and it
// agrees with a reading of the same text that shares none of its code: the accepted prefix is
// cut into its pieces (sign, whole digits, fraction digits, exponent) by runs of their
// characters, the rules for bases and significant digits are applied to the pieces, and the C
// library converts the result (strtoul for the 16-bit numbers after an ampersand, strtod for
// decimal numbers, with its own correct rounding and range).

#include "base/Fatal.h"
#include "console/ReplyNumber.h"

#include <cerrno>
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
constexpr std::size_t significantDigitsKept = 18;

struct Expected {
    bool overflow = false;
    double value = 0;
};

// The digits of a base, both cases of the hexadecimal letters.
std::string_view digitsOfBase(int base) {
    switch (base) {
    case 2: return "01";
    case 16: return "0123456789ABCDEFabcdef";
    default: return "01234567";
    }
}

constexpr std::string_view decimalDigits = "0123456789";

// The leading run of `text` made of the characters of `set`; `text` keeps what follows it.
std::string takeRun(std::string_view& text, std::string_view set) {
    const std::string run(text.substr(0, text.find_first_not_of(set)));
    text.remove_prefix(run.size());
    return run;
}

// The first character of `text` when it is one of `set` (empty otherwise); `text` keeps the rest.
std::string takeOne(std::string_view& text, std::string_view set) {
    if (text.empty() || set.find(text[0]) == std::string_view::npos) return "";
    const std::string one(1, text[0]);
    text.remove_prefix(1);
    return one;
}

// After the ampersand: an optional base letter, then the longest run of that base's digits,
// read as 16 bits with the sign in the top bit; no digit, or more than 16 bits, gives 0.
double expectedAmpersand(std::string_view text) {
    const std::string letter = takeOne(text, "HhOoQqBb");
    int base = 8;
    if (letter == "H" || letter == "h") base = 16;
    if (letter == "B" || letter == "b") base = 2;
    const std::string digits = takeRun(text, digitsOfBase(base));
    if (digits.empty()) return 0;
    errno = 0;
    const unsigned long value = std::strtoul(digits.c_str(), nullptr, base);
    if (errno == ERANGE || value > 0xFFFF) return 0;
    return value >= 0x8000 ? static_cast<double>(value) - 65536.0 : static_cast<double>(value);
}

// Digits after the 18th significant one stand as zeros: they keep only their place value.
std::string keepSignificant(const std::string& wholeDigits, std::string& fractionDigits) {
    std::string whole = wholeDigits;
    std::size_t significant = 0;
    for (std::string* part : {&whole, &fractionDigits}) {
        for (char& c : *part) {
            if (significant > 0 || c != '0') ++significant;
            if (significant > significantDigitsKept) c = '0';
        }
    }
    return whole;
}

// Sign, whole digits, a point and fraction digits, then an exponent only when it has digits.
Expected expectedDecimal(std::string_view text) {
    const std::string sign = takeOne(text, "+-");
    const std::string wholeDigits = takeRun(text, decimalDigits);
    std::string fraction;
    if (!takeOne(text, ".").empty()) fraction = takeRun(text, decimalDigits);
    std::string exponent;
    if (!takeOne(text, "EeDd").empty()) {
        exponent = takeOne(text, "+-");
        const std::string exponentDigits = takeRun(text, decimalDigits);
        exponent = exponentDigits.empty() ? "" : exponent + exponentDigits;
    }
    const std::string whole = keepSignificant(wholeDigits, fraction);
    if (whole.empty() && fraction.empty()) return {};

    std::string decimal = sign + (whole.empty() ? "0" : whole) + "." + fraction;
    if (!exponent.empty()) decimal += "e" + exponent;
    errno = 0;
    const double value = std::strtod(decimal.c_str(), nullptr);
    if (errno == ERANGE && std::isinf(value)) return {true, 0};
    return {false, value};
}

Expected expectedNumber(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t\n");
    if (start == std::string_view::npos) return {};
    text.remove_prefix(start);
    if (text[0] == '&') return {false, expectedAmpersand(text.substr(1))};
    return expectedDecimal(text);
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

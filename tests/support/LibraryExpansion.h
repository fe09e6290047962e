#pragma once

#include "console/ExactDecimal.h"

#include <array>
#include <charconv>
#include <string>
#include <string_view>

namespace ballistics::testing {

// The exact decimal expansion as the native C++ library writes it (scientific form with enough
// places for every digit of a double), in the shape of ExactDecimal: the reference that the
// hand-written expansion is held to.
inline ExactDecimal libraryExpansion(double magnitude) {
    if (magnitude == 0) return {"0", 0};
    constexpr int everyPlace = 780;  // a double has at most 767 significant digits
    std::array<char, everyPlace + 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::scientific, everyPlace);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t exponentAt = text.find('e');
    int exponent = 0;
    const char* exponentText = text.data() + exponentAt + 1;
    if (*exponentText == '+') ++exponentText;
    std::from_chars(exponentText, text.data() + text.size(), exponent);

    std::string digits(1, text[0]);
    digits.append(text.substr(2, exponentAt - 2));
    const std::size_t lastNonZero = digits.find_last_not_of('0');
    const int trailingZeros = static_cast<int>(digits.size() - 1 - lastNonZero);
    digits.resize(lastNonZero + 1);
    return {digits, exponent - everyPlace + trailingZeros};
}

}  // namespace ballistics::testing

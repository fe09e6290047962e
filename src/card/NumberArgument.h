#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ballistics {

// A number as a command line or a form gives it: an optional sign, decimal digits with an
// optional point, an optional exponent ("2800", "-1.5", ".308", "1e-3"). Anything else, a blank
// or a hexadecimal number among it, and a value beyond the doubles' range, is none.
std::optional<double> numberArgument(std::string_view text);

// A number at full precision: the shortest text that reads back as the same double.
std::string fullPrecision(double value);

}  // namespace ballistics

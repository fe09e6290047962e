#pragma once

#include <string>
#include <string_view>

namespace ballistics {

// The usingField text of one of the unit templates "###.# FT/LB", "###.# FT/SEC",
// "###.# LB-FT/SEC", "##.### INCH", as it is printed.
std::string usingFieldText(std::string_view templateText, double value);

}  // namespace ballistics

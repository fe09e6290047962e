#pragma once

#include <string_view>

namespace ballistics {

// Numeric value of a reply text; a value beyond the double range raises error 6.
double replyNumber(std::string_view text);

}  // namespace ballistics

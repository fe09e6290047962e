#pragma once

#include <string>
#include <string_view>

namespace ballistics {

// Reply text of a raw reply line: leading blanks dropped, quoted or up to the first comma.
std::string extractReply(std::string_view line);

}  // namespace ballistics

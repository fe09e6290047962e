#pragma once

#include <string_view>

namespace ballistics {

// Yes/no replies count only in these exact spellings: "YES", "Y " and the like are other
// answers.
inline bool isExactly(std::string_view reply, std::string_view upper, std::string_view lower) {
    return reply == upper || reply == lower;
}

}  // namespace ballistics

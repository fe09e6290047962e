#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace ballistics {

// The models whose bands are read from a drag table file rather than built in.
inline constexpr std::array<std::string_view, 7> tableFileModels{
    "G1+", "G5+", "G6+", "G7+", "GS+", "GL+", "RA4+",
};

constexpr bool isTableFileModel(std::string_view dragModel) {
    return std::find(tableFileModels.begin(), tableFileModels.end(), dragModel) !=
           tableFileModels.end();
}

}  // namespace ballistics

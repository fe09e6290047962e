/*
 * Cuts the reply out of a raw line; a line of blanks gives an empty reply, and an unclosed quote
 * takes everything after it.
 */
#include "console/ReplyText.h"

namespace ballistics {

std::string extractReply(std::string_view line) {
    std::size_t start = line.find_first_not_of(" \t\n");
    if (start == std::string_view::npos) return "";
    if (line[start] == '"') {
        const std::size_t close = line.find('"', start + 1);
        return std::string(line.substr(start + 1, close == std::string_view::npos
                                                      ? std::string_view::npos
                                                      : close - start - 1));
    }
    // Without a comma the count exceeds what is left, and substr stops at the end.
    return std::string(line.substr(start, line.find(',', start) - start));
}

}  // namespace ballistics

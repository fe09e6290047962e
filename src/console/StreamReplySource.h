#pragma once

#include "console/Console.h"

#include <istream>

namespace ballistics {

// Replies from a byte stream (a pipe or a file): a line ends at LF, CR or CR LF; the editing
// bytes apply inside the line; the finished line is echoed as the screen would show it.
class StreamReplySource : public ReplySource {
public:
    explicit StreamReplySource(std::istream& in) : in_(in) {}
    std::optional<std::string> readLine(Console& console) override;

private:
    std::istream& in_;
};

}  // namespace ballistics

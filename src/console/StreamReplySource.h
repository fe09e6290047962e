#pragma once

#include "console/Console.h"
#include "console/LineEditor.h"

#include <istream>

namespace ballistics {

// Replies from a byte stream (a pipe or a file), edited by the keys' rules; the finished line is
// echoed as the screen would show it.
class StreamReplySource : public ReplySource {
public:
    explicit StreamReplySource(std::istream& in) : in_(in) {}
    std::optional<std::string> readLine(Console& console) override;
    bool inputBuffered() const override;

private:
    std::istream& in_;
    LineEditor editor_{EditingMode::pipe};
};

}  // namespace ballistics

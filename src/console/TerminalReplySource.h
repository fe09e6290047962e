#pragma once

#include "console/Console.h"
#include "console/KeySource.h"

namespace ballistics {

// Reads reply lines key by key from a terminal, echoing as it goes.
class TerminalReplySource : public ReplySource {
public:
    explicit TerminalReplySource(KeySource& keys) : keys_(keys) {}
    std::optional<std::string> readLine(Console& console) override;

private:
    // Returns a key that followed a lone Esc within the wait, or -1.
    int skipEscapeSequence(std::string& buffer, Console& console);

    KeySource& keys_;
};

}  // namespace ballistics

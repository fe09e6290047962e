#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace ballistics {

class Console;

inline constexpr std::size_t replyCapacity = 255;

// Where reply lines come from: a terminal read key by key, or a byte stream.
class ReplySource {
public:
    virtual ~ReplySource() = default;
    // Reads one reply line, applying the editing keys and echoing through `console` as the
    // screen shows it. Returns the raw line (before the reply text is extracted), or nothing when
    // the input has ended with nothing typed.
    virtual std::optional<std::string> readLine(Console& console) = 0;
    // Whether input is already buffered, so that reading can begin without waiting. Unless it
    // is, the console's output is flushed before a reply is read: a question is on screen
    // whenever the program waits, yet replies that are waiting already cost no write each.
    virtual bool inputBuffered() const { return false; }
};

}  // namespace ballistics

#pragma once

#include "DefaultShot.h"
#include "base/Fatal.h"
#include "console/Console.h"
#include "console/StreamReplySource.h"
#include "shot/ShotState.h"

#include <sstream>
#include <string>

namespace ballistics::testing {

// A console over strings: scripted replies in, the exact output text out (clearScreen is "\f",
// each reply is echoed with its line end).
class ScriptedConsole {
public:
    explicit ScriptedConsole(const std::string& replies = "")
        : in_(replies), source_(in_), console_(out_, source_, false) {}

    Console& console() { return console_; }
    std::string output() const { return out_.str(); }

private:
    std::istringstream in_;
    std::ostringstream out_;
    StreamReplySource source_;
    Console console_;
};

// The error number and place of the fatal error report that `action` raises, or {0, 0}.
template <class Action>
FatalError fatalErrorOf(Action action) {
    try {
        action();
    } catch (const FatalError& error) {
        return error;
    }
    return FatalError{0, 0};
}

// Middle dots stand for blanks in expected texts, so that widths show.
inline std::string dots(std::string text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\u00b7") == 0) {
            out += ' ';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace ballistics::testing

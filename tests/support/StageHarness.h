#pragma once

// How the tests, the fuzz targets and the benchmarks run the program's own stages: over a console
// whose replies are scripted text and whose output is kept as text.

#include "base/Fatal.h"
#include "console/Console.h"
#include "console/StreamReplySource.h"
#include "shot/ShotState.h"
#include "shot/Stage.h"

#include <optional>
#include <sstream>
#include <string>

namespace ballistics::testing {

// A console over strings: scripted replies in, the exact output text out (clearScreen is "\f",
// each reply is echoed with its line end). Running out of replies ends the program as the end of
// input does (ProgramEnd).
class ScriptedConsole {
public:
    explicit ScriptedConsole(const std::string& replies = "", bool outputIsTerminal = false)
        : in_(replies), source_(in_), console_(out_, source_, outputIsTerminal) {}

    Console& console() { return console_; }
    // What the console has written out so far (it collects its output until a flush).
    std::string output() {
        console_.flush();
        return out_.str();
    }

private:
    std::istringstream in_;
    std::ostringstream out_;
    StreamReplySource source_;
    Console console_;
};

struct StageRun {
    Stage next;
    std::string output;  // what the screen shows, the echoed replies included
};

// Runs one stage or side dialogue over the scripted reply lines.
template <class StageFunction>
StageRun runStage(StageFunction stage, ShotState& state, const std::string& replies) {
    ScriptedConsole io(replies);
    const Stage next = stage(state, io.console());
    return {next, io.output()};
}

// The fatal error an action ends with, or nothing when it returns.
template <class Action>
std::optional<FatalError> fatalErrorOf(Action&& action) {
    try {
        action();
    } catch (const FatalError& error) {
        return error;
    }
    return std::nullopt;
}

// Middle dots stand for blanks in expected texts, so that widths show.
inline std::string dots(const std::string& text) {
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

inline std::string blanks(std::size_t count) { return std::string(count, ' '); }

}  // namespace ballistics::testing

#pragma once

#include "console/Console.h"
#include "console/StreamReplySource.h"
#include "shot/ShotState.h"
#include "shot/Stage.h"

#include <sstream>
#include <string>

namespace ballistics {

struct DialogueRun {
    Stage next;
    std::string output;  // what the screen shows, the echoed replies included
};

// Runs one side dialogue over a stream console fed with the scripted reply lines.
template <class Dialogue>
DialogueRun runDialogue(Dialogue dialogue, ShotState& state, const std::string& replies) {
    std::istringstream in(replies);
    std::ostringstream out;
    StreamReplySource source(in);
    Console console(out, source, false);
    const Stage next = dialogue(state, console);
    return {next, out.str()};
}

inline std::string blanks(std::size_t count) { return std::string(count, ' '); }

}  // namespace ballistics

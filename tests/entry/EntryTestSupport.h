#pragma once

#include "base/Fatal.h"
#include "console/Console.h"
#include "console/StreamReplySource.h"
#include "shot/ShotState.h"
#include "shot/Stage.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

namespace ballistics {

using StageFunction = Stage (*)(ShotState&, Console&);

struct StageRun {
    Stage next;
    std::string output;  // what the screen shows, the echoed replies included
};

// Runs one stage over a stream console fed with the scripted reply lines. Running out of
// replies ends the program, which fails the test with an unexpected exception.
inline StageRun runStage(StageFunction stage, ShotState& state, const std::string& replies) {
    std::istringstream in(replies);
    std::ostringstream out;
    StreamReplySource source(in);
    Console console(out, source, false);
    const Stage next = stage(state, console);
    return {next, out.str()};
}

// The fatal error a stage ends with, or nothing when it returns.
inline std::optional<FatalError> fatalErrorOf(StageFunction stage, ShotState& state,
                                              const std::string& replies) {
    try {
        runStage(stage, state, replies);
    } catch (const FatalError& error) {
        return error;
    }
    return std::nullopt;
}

// Entry faults must name a place of the entry dialogues.
inline void expectEntryFatal(const std::optional<FatalError>& error, int code) {
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code, code);
    EXPECT_GE(error->place, 300);
    EXPECT_LE(error->place, 399);
}

}  // namespace ballistics

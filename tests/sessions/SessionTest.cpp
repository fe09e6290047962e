// Whole sessions: a file of replies in, the exact console text out, as through a pipe.
// Each case runs in-process in a fresh temporary folder that holds only the drag files it names.

#include "ScratchFolder.h"
#include "SessionCases.h"
#include "app/Program.h"
#include "console/StreamReplySource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace ballistics {
namespace {

using namespace sessions;

struct SessionResult {
    std::string output;
    int status;
};

SessionResult runSession(const SessionCase& session) {
    ScratchFolder folder("ballistics-session");
    copyDragFiles(session, folder.path());
    std::istringstream replies(readFile(sessionFile(session, ".in")));
    std::ostringstream out;
    StreamReplySource source(replies);
    Console console(out, source, false);
    const int status = runProgram(console).status;
    return {out.str(), status};
}

class GoldenSession : public ::testing::TestWithParam<SessionCase> {};

TEST_P(GoldenSession, PrintsExactlyTheExpectedText) {
    const SessionCase& session = GetParam();
    const std::string expected = readFile(sessionFile(session, ".out"));
    ASSERT_FALSE(expected.empty()) << "no expected text for " << session.name;
    const SessionResult result = runSession(session);
    EXPECT_EQ(result.status, session.status);
    EXPECT_TRUE(result.output == expected) << firstDifference(expected, result.output);
}

INSTANTIATE_TEST_SUITE_P(Sessions, GoldenSession, ::testing::ValuesIn(sessionCases()), sessionName);

TEST(GoldenSessionList, EveryReplyFileIsListed) {
    std::set<std::string> listed;
    for (const auto& session : sessionCases()) listed.insert(session.name);
    for (const auto& entry : fs::directory_iterator(SESSIONS_DIR)) {
        if (entry.path().extension() != ".in") continue;
        EXPECT_TRUE(listed.count(entry.path().stem().string()))
            << entry.path().filename() << " is not in the list of sessions";
    }
}

}  // namespace
}  // namespace ballistics

// Whole sessions: a file of replies in, the exact console text out, as through a pipe.
// Each case runs in-process in a fresh temporary folder that holds only the drag files it names.

#include "ScratchFolder.h"
#include "SessionCases.h"
#include "app/Program.h"
#include "console/StreamReplySource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace ballistics {
namespace {

using namespace sessions;

struct SessionResult {
    std::string output;
    int status;
    std::string explanation;
};

SessionResult runSession(const SessionCase& session) {
    ScratchFolder folder("ballistics-session");
    copyDragFiles(session, folder.path());
    std::istringstream replies(readFile(sessionFile(session, ".in")));
    std::ostringstream out;
    StreamReplySource source(replies);
    Console console(out, source, false);
    const ProgramEnding ending = runProgram(console);
    return {out.str(), ending.status, ending.explanation};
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

struct ExplainedSession {
    const char* name;
    const char* explanation;  // the line after "ballistics: " on standard error
};

// The fatal sessions say in plain words what failed, naming the file or the value behind it;
// the output itself is the golden text above.
TEST(GoldenSessionExplanation, NamesTheFileOrTheValueThatLedToTheReport) {
    const ExplainedSession explained[] = {
        {"MissingDragFile",
         "G1.DAT: no such file in the current folder (the G1+ model reads its drag table there)"},
        {"MaxRangeZero", "division by zero: the maximum range is 0"},
        {"CoefficientNoTableYet", "zero range 0 is not a distance to sight in at"},
        {"GunWeightZero", "division by zero: the recoil energy of a gun of 0 pounds"},
        {"HeaderDiameterOverflow", "overflow: the square of the bullet diameter 1E+200 inches"},
        {"RowSpacingOverflow", "overflow: the row spacing of a maximum range of 1E+308"},
    };
    for (const ExplainedSession& session : explained) {
        const auto& cases = sessionCases();
        const auto found = std::find_if(cases.begin(), cases.end(), [&](const SessionCase& c) {
            return std::string_view(c.name) == session.name;
        });
        ASSERT_NE(found, cases.end()) << session.name;
        EXPECT_EQ(runSession(*found).explanation, session.explanation) << session.name;
    }
}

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

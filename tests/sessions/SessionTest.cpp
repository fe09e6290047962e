// Whole sessions: a file of replies in, the exact console text out, as through a pipe.
// Each case runs in-process in a fresh temporary folder that holds only the drag files it names.

#include "ScratchFolder.h"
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

namespace fs = std::filesystem;

struct SessionCase {
    const char* name;
    int status;
    std::vector<std::string> dragFiles;  // from tables/, or fixtures/ when the name says so
};

// Every .in file in tests/sessions must be listed here. The labels, layouts and the values the
// worked examples give were written from what the program must print; the other table values
// were checked against those examples and an independent time-stepped integration (the
// trajectory tests), then kept as reviewed regression values.
const std::vector<SessionCase>& sessionCases() {
    static const std::vector<SessionCase> cases = {
        {"MenuReplies", 0, {}},
        {"MenuEndOfInput", 0, {}},
        {"DragModelChoices", 0, {"RA4.DAT"}},
        {"MissingDragFile", 1, {}},
        {"EntryPaths", 0, {}},
        {"CoefficientRun", 0, {}},
        {"CoefficientNoBand", 0, {}},
        {"CoefficientNoTableYet", 1, {}},
        {"IndexColumns", 0, {}},
        {"UpwardShotApex", 0, {}},
        {"UpwardShotNegativeRowVelocity", 1, {}},
        {"SideCalculators", 0, {}},
        {"MaxRangeZero", 1, {}},
        {"GunWeightZero", 1, {}},
        {"ReplyOverflow", 1, {}},
        {"PressureZero", 1, {}},
        {"SightInCommand", 0, {}},
        {"WindCommand", 0, {}},
        // Overflows end the program at the operation that overflows, after the text before it.
        {"RecoilBoreOverflow", 1, {}},
        {"HeaderDiameterOverflow", 1, {}},
        {"CoefficientDiameterOverflow", 1, {}},
        {"RowEnergyOverflow", 1, {}},
        {"RowSpacingOverflow", 1, {}},
    };
    return cases;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string visible(const std::string& line) {
    std::string shown;
    for (char c : line) {
        if (c == ' ') shown += "\xc2\xb7";
        else if (static_cast<unsigned char>(c) < 32 || c == 127) {
            char code[8];
            std::snprintf(code, sizeof code, "<%02X>", static_cast<unsigned char>(c));
            shown += code;
        } else shown += c;
    }
    return shown;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        line += c;
        if (c == '\n') lines.push_back(std::exchange(line, ""));
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Names the first differing line and shows both with blanks and control characters visible.
std::string firstDifference(const std::string& expected, const std::string& actual) {
    const auto want = splitLines(expected);
    const auto got = splitLines(actual);
    for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        const std::string a = i < want.size() ? want[i] : "<no line>";
        const std::string b = i < got.size() ? got[i] : "<no line>";
        if (a != b)
            return "line " + std::to_string(i + 1) + "\n expected: " + visible(a) +
                   "\n   actual: " + visible(b);
    }
    return "no difference";
}


struct SessionResult {
    std::string output;
    int status;
};

SessionResult runSession(const SessionCase& session) {
    ScratchFolder folder("ballistics-session");
    for (const std::string& file : session.dragFiles) {
        const fs::path fixture = fs::path(SESSIONS_DIR) / "fixtures" / file;
        const fs::path source = fs::exists(fixture) ? fixture : fs::path(TABLES_DIR) / file;
        fs::copy_file(source, folder.path() / fs::path(file).filename());
    }
    std::istringstream replies(readFile(fs::path(SESSIONS_DIR) / (std::string(session.name) + ".in")));
    std::ostringstream out;
    StreamReplySource source(replies);
    Console console(out, source, false);
    const int status = runProgram(console);
    return {out.str(), status};
}

class GoldenSession : public ::testing::TestWithParam<SessionCase> {};

TEST_P(GoldenSession, PrintsExactlyTheExpectedText) {
    const SessionCase& session = GetParam();
    const std::string expected =
        readFile(fs::path(SESSIONS_DIR) / (std::string(session.name) + ".out"));
    ASSERT_FALSE(expected.empty()) << "no expected text for " << session.name;
    const SessionResult result = runSession(session);
    EXPECT_EQ(result.status, session.status);
    EXPECT_TRUE(result.output == expected) << firstDifference(expected, result.output);
}

INSTANTIATE_TEST_SUITE_P(Sessions, GoldenSession, ::testing::ValuesIn(sessionCases()),
                         [](const ::testing::TestParamInfo<SessionCase>& param) {
                             return std::string(param.param.name);
                         });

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

// The golden sessions through the WebAssembly build of the program under Node, as through a
// pipe: the same text byte for byte and the same exit status as the native program gives.

#include "ScratchFolder.h"
#include "SessionCases.h"
#include "base/ExitStatus.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace ballistics {
namespace {

using namespace sessions;

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

class WasmSession : public ::testing::TestWithParam<SessionCase> {};

TEST_P(WasmSession, PrintsExactlyTheExpectedText) {
    const SessionCase& session = GetParam();
    const std::string expected = readFile(sessionFile(session, ".out"));
    ASSERT_FALSE(expected.empty()) << "no expected text for " << session.name;

    ScratchFolder folder("ballistics-wasm-session");
    copyDragFiles(session, folder.path());
    const fs::path output = folder.path() / "output.txt";
    const std::string command = std::string(NODE_PROGRAM) + " " + quoted(WASM_PROGRAM) + " < " +
                                quoted(sessionFile(session, ".in")) + " > " + quoted(output) +
                                " 2>/dev/null";
    const int waitStatus = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(waitStatus)) << command;
    EXPECT_EQ(WEXITSTATUS(waitStatus), session.status);
    const std::string actual = readFile(output);
    EXPECT_TRUE(actual == expected) << firstDifference(expected, actual);
}

// The browser's build has the dialogue alone, so its usage names neither the range cards nor
// the exports, whether asked for or shown after an argument it does not know.
TEST(WasmCommandLine, UsageNamesOnlyWhatTheBuildHas) {
    ScratchFolder folder("ballistics-wasm-usage");
    const fs::path output = folder.path() / "output.txt";
    const struct {
        const char* arguments;
        int status;
    } cases[] = {{"--help", exitSuccess}, {"card", exitUsage}, {"--export x.json", exitUsage}};
    for (const auto& c : cases) {
        const std::string command = std::string(NODE_PROGRAM) + " " + quoted(WASM_PROGRAM) + " " +
                                    c.arguments + " < /dev/null > " + quoted(output) + " 2>&1";
        const int waitStatus = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(waitStatus)) << command;
        EXPECT_EQ(WEXITSTATUS(waitStatus), c.status) << c.arguments;
        const std::string text = readFile(output);
        EXPECT_NE(text.find("Usage: ballistics [-h | --help | --version]\n"), std::string::npos)
            << text;
        EXPECT_NE(text.find("--version      show the version and exit\n"), std::string::npos);
        EXPECT_EQ(text.find("ballistics card"), std::string::npos) << text;
        EXPECT_EQ(text.find("--export FILE"), std::string::npos) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Sessions, WasmSession, ::testing::ValuesIn(sessionCases()), sessionName);

}  // namespace
}  // namespace ballistics

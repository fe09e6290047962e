// Shots that take millions of velocity steps: a velocity so high that a 2 ft/s step hardly
// lowers it, or a coefficient so small on a downward shot that the bullet creeps. The run ends
// by itself or at its step budget, as when the model has no band: the rows printed stay, and
// the sight-in table and the menu follow. Each session first runs the default pass, so the
// sight-in table has rows.

#include "SessionRules.h"
#include "app/Program.h"
#include "console/StreamReplySource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <sstream>
#include <string>

namespace ballistics {
namespace {

const std::string defaultPass(15, '\n');
// After a trajectory run: the pause, then point-blank height, zero range and sight height.
const std::string pauseAndSightIn = "\n\n\n\n";

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

struct RunawayCase {
    const char* name;
    std::string replies;  // after the default pass
};

void PrintTo(const RunawayCase& runaway, std::ostream* out) { *out << runaway.name; }

class RunawaySession : public ::testing::TestWithParam<RunawayCase> {};

TEST_P(RunawaySession, EndsAtTheBudgetAndGoesOnWithTheSightInTableAndTheMenu) {
    reliability::ScratchFolder folder;
    std::istringstream input(defaultPass + GetParam().replies + "E\n");
    std::ostringstream output;
    StreamReplySource stream(input);
    reliability::RecordingReplySource replies(stream);
    Console console(output, replies, false);

    const auto started = std::chrono::steady_clock::now();
    const int status = runProgram(console).status;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::steady_clock::now() - started).count();

    const std::string text = output.str();
    EXPECT_EQ(status, 0) << text.substr(text.size() > 400 ? text.size() - 400 : 0);
    EXPECT_EQ(reliability::sessionFault(text, status, replies.lines(), replies.reachedEnd()), "");
    EXPECT_EQ(occurrences(text, "HIT CR TO CONTINUE"), 2u);
    EXPECT_EQ(occurrences(text, "POINT BLANK HEIGHT (INCH) = "), 2u);
    EXPECT_EQ(occurrences(text, " E = END PROGRAM\n"), 2u);
    EXPECT_LT(seconds, 60) << "the step budget should end a run within seconds";
}

INSTANTIATE_TEST_SUITE_P(
    Budget, RunawaySession,
    ::testing::Values(
        // Near 1E16 ft/s a 2 ft/s step no longer changes the velocity at all.
        RunawayCase{"VelocityOf1E20", "V\n1E20\n\n" + pauseAndSightIn},
        // From 1E9 ft/s the steps do lower the velocity, but hundreds of millions are needed.
        RunawayCase{"VelocityOf1E9", "V\n1E9\n\n" + pauseAndSightIn},
        // A new cartridge with the coefficient 1E-12, fired 45 degrees down: millions of steps
        // until the velocity has no band.
        RunawayCase{"TinyCoefficientFiredDownwards",
                    "N\n\n\n\n\n\n\n1E-12\n\n\n\n-45\n" + pauseAndSightIn},
        // With 1E-13 gravity gains on the steps and the velocity climbs: the budget ends it.
        RunawayCase{"TinierCoefficientFiredDownwards",
                    "N\n\n\n\n\n\n\n1E-13\n\n\n\n-45\n" + pauseAndSightIn},
        // Straight down at an unreachable maximum range: gravity holds the velocity up.
        RunawayCase{"StraightDownToAFarRange", "M\n1E12\n\n-90\n" + pauseAndSightIn}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace ballistics

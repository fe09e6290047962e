/*
 * Drives the drag table converter through runDragFit, as its command line would, and checks the
 * exit status, the text on both streams and the files left behind. A test writes its input under a
 * relative name in the current directory, passes the arguments to runCommand and compares the
 * result with literal text or with a table built directly from fitBands and dragTableText. The
 * refusal tests also check that bad input or bad arguments leave no output behind. The numbers of
 * the fit itself are checked in the DragFit tests.
 */
#include "ToolsTestSupport.h"

#include "dragfit/DragFitCommand.h"
#include "dragfit/TableText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>

namespace ballistics::dragfit {
namespace {

struct CommandResult {
    int status = -1;
    std::string out;
    std::string err;
};

// The arguments start after the program name, so {"--help"} is a whole command line. Both streams
// are captured apart, which lets a test tell a message on the wrong stream from a missing one.
CommandResult runCommand(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    CommandResult result;
    result.status = runDragFit(arguments, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

using DragFitCommand = InScratchDirectory;

struct BadInput {
    const char* what;
    // An empty string is a different case from nothing: the file then exists but holds no bytes,
    // and the message is about too few points instead of an unreadable file.
    std::optional<std::string> csv;  // nothing: the input file does not exist
    // Extra arguments, placed after the input file name.
    std::vector<std::string> options;
    std::string message;             // the whole first line on stderr
};

// Each case runs twice, once towards standard output and once towards a file, since a refusal must
// leave both untouched and give the same message either way.
TEST_F(DragFitCommand, RefusedInputGivesItsMessageStatusOneAndNoOutput) {
    const BadInput cases[] = {
        {"missing file", std::nullopt, {},
         "ballistics-dragfit: cannot read in.csv: No such file or directory"},
        {"semicolon", "mach,cd\n0.5,0.2\n0.6;0.3\n1.0,0.4\n", {},
         "ballistics-dragfit: in.csv:3: not two numbers separated by a comma: \"0.6;0.3\""},
        {"word for a number", "0.5,0.2\n0.6,abc\n1.0,0.4\n", {},
         "ballistics-dragfit: in.csv:2: not two numbers separated by a comma: \"0.6,abc\""},
        {"three numbers", "0.5,0.2\n0.6,0.3,0.1\n1.0,0.4\n", {},
         "ballistics-dragfit: in.csv:2: not two numbers separated by a comma: \"0.6,0.3,0.1\""},
        {"one number", "0.5,0.2\n0.6\n1.0,0.4\n", {},
         "ballistics-dragfit: in.csv:2: not two numbers separated by a comma: \"0.6\""},
        {"empty field", "0.5,0.2\n0.6,\n1.0,0.4\n", {},
         "ballistics-dragfit: in.csv:2: not two numbers separated by a comma: \"0.6,\""},
        {"infinite Cd", "0.5,0.2\n0.6,inf\n1.0,0.4\n", {},
         "ballistics-dragfit: in.csv:2: not two numbers separated by a comma: \"0.6,inf\""},
        {"Mach repeated", "mach,cd\n0.5,0.2\n0.5,0.3\n1.0,0.4\n", {},
         "ballistics-dragfit: in.csv:3: Mach 0.5 is not above Mach 0.5 of line 2"},
        {"Mach falling", "0.5,0.2\n\n1.0,0.4\n0.75,0.3\n", {},
         "ballistics-dragfit: in.csv:4: Mach 0.75 is not above Mach 1.0 of line 3"},
        {"velocity falling", "velocity,cd\n600,0.2\n550,0.3\n", {"--velocity"},
         "ballistics-dragfit: in.csv:3: velocity 550 is not above velocity 600 of line 2"},
        {"negative Mach", "-0.5,0.2\n0.5,0.3\n1.0,0.4\n", {},
         "ballistics-dragfit: in.csv:1: Mach -0.5 is below 0"},
        {"negative Cd", "0.5,0.2\n0.6,-0.3\n1.0,0.4\n", {},
         "ballistics-dragfit: in.csv:2: Cd -0.3 is negative"},
        {"negative Cd at Mach 0", "0,-0.1\n0.6,0.3\n1.0,0.4\n", {},
         "ballistics-dragfit: in.csv:1: Cd -0.1 is negative"},
        {"Cd 0 above Mach 0", "0.5,0.2\n0.6,0\n1.0,0.4\n", {},
         "ballistics-dragfit: in.csv:2: Cd at Mach 0.6 is 0"},
        {"one point above Mach 0", "mach,cd\n0.00,0.26\n0.05,0.25\n", {},
         "ballistics-dragfit: in.csv: fewer than two points with Mach above 0"},
        {"header only", "mach,cd\n", {},
         "ballistics-dragfit: in.csv: fewer than two points with Mach above 0"},
        {"empty file", "", {},
         "ballistics-dragfit: in.csv: fewer than two points with Mach above 0"},
    };
    for (const BadInput& bad : cases) {
        SCOPED_TRACE(bad.what);
        // Clears the file of the case before, so that a case without a csv really finds none
        // wherever it stands in the list. Removing a file that does not exist is no error here.
        std::filesystem::remove("in.csv");
        if (bad.csv) writeBytes("in.csv", *bad.csv);

        std::vector<std::string> toStdout{"in.csv"};
        toStdout.insert(toStdout.end(), bad.options.begin(), bad.options.end());
        const CommandResult piped = runCommand(toStdout);
        EXPECT_EQ(piped.status, exitBadInput);
        EXPECT_EQ(piped.err, bad.message + "\n");
        EXPECT_EQ(piped.out, "");

        std::vector<std::string> toFile = toStdout;
        // The same arguments with an output file added, so any difference between the two runs
        // comes from the output alone.
        toFile.insert(toFile.end(), {"-o", "out.DAT"});
        const CommandResult written = runCommand(toFile);
        EXPECT_EQ(written.status, exitBadInput);
        EXPECT_EQ(written.err, bad.message + "\n");
        // No case in the list may create out.DAT, so a file found here was written by this case or
        // by one already reported.
        EXPECT_FALSE(std::filesystem::exists("out.DAT"));
    }
}

TEST_F(DragFitCommand, RefusedInputLeavesAnExistingOutputFileAlone) {
    // Mach falls from 0.5 to 0.4, so the input is refused. The old G1.DAT must keep its bytes,
    // which means the output may not be truncated before the points have been accepted.
    writeBytes("in.csv", "0.5,0.2\n0.4,0.3\n");
    writeBytes("G1.DAT", "1\r\n0, 1, 2\r\n");
    EXPECT_EQ(runCommand({"in.csv", "--output", "G1.DAT"}).status, exitBadInput);
    EXPECT_EQ(fileBytes("G1.DAT"), "1\r\n0, 1, 2\r\n");
}

TEST_F(DragFitCommand, DirectoryAsInputIsRefused) {
    // On Linux a directory can be opened for reading and fails only at the read, so without a
    // message of its own it could pass for an empty file.
    std::filesystem::create_directory("in.csv");
    const CommandResult result = runCommand({"in.csv", "-o", "out.DAT"});
    EXPECT_EQ(result.status, exitBadInput);
    EXPECT_EQ(result.err, "ballistics-dragfit: cannot read in.csv: it is a directory\n");
    EXPECT_FALSE(std::filesystem::exists("out.DAT"));
}

TEST_F(DragFitCommand, UnwritableOutputIsStatusOne) {
    // The input is valid, so the failure can come only from the output path. It shares its status
    // with refused input, not with usage errors.
    writeBytes("in.csv", "0.5,0.2\n1.0,0.3\n");
    const CommandResult result = runCommand({"in.csv", "-o", "no-such-folder/out.DAT"});
    EXPECT_EQ(result.status, exitBadInput);
    EXPECT_EQ(result.err,
              "ballistics-dragfit: cannot write no-such-folder/out.DAT: No such file or directory\n");
}

TEST_F(DragFitCommand, UsageErrorsGiveStatusTwoAndWriteNothing) {
    // A valid input file, so that only the arguments can be at fault in the cases below.
    writeBytes("in.csv", "0.5,0.2\n1.0,0.3\n");
    // The value after an option is taken even when it begins with a dash: "-1e-4" is reported as a
    // bad number and not as an unknown option. Both spellings, "--density=heavy" and "--density
    // 0.0764742", occur.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{}, "no input file"},
        {{"in.csv", "other.csv"}, "more than one input file"},
        {{"in.csv", "--bogus"}, "unknown option --bogus"},
        {{"in.csv", "-o"}, "-o needs a value"},
        {{"in.csv", "--speed-of-sound", "0"}, "--speed-of-sound needs a number above 0, not \"0\""},
        {{"in.csv", "--density=heavy"}, "--density needs a number above 0, not \"heavy\""},
        {{"in.csv", "--drag-constant", "-1e-4"},
         "--drag-constant needs a number above 0, not \"-1e-4\""},
        {{"in.csv", "--density", "0.0764742", "--drag-constant", "2e-4"},
         "give --density or --drag-constant, not both"},
        {{"in.csv", "--velocity", "--speed-of-sound", "1100"},
         "--speed-of-sound has no use with --velocity"},
    };
    for (const auto& [arguments, message] : cases) {
        std::vector<std::string> withOutput = arguments;
        // The output option goes in front because {"in.csv", "-o"} must end with "-o"; appended,
        // it would be taken as the missing value. The "=" form keeps it a single argument.
        withOutput.insert(withOutput.begin(), {"--output=out.DAT"});
        const CommandResult result = runCommand(withOutput);
        EXPECT_EQ(result.status, exitUsage) << message;
        EXPECT_TRUE(result.err.starts_with("ballistics-dragfit: " + message + "\nUsage: "))
            << result.err;
        EXPECT_EQ(result.out, "");
        EXPECT_FALSE(std::filesystem::exists("out.DAT")) << message;
    }
}

TEST_F(DragFitCommand, HelpGoesToStandardOutput) {
    const CommandResult result = runCommand({"--help"});
    // Help that was asked for is a success on standard output, whereas the usage text after a
    // wrong argument goes to standard error with exitUsage.
    EXPECT_EQ(result.status, exitSuccess);
    EXPECT_TRUE(result.out.starts_with("Usage: ballistics-dragfit ")) << result.out;
    EXPECT_EQ(result.err, "");
}

TEST_F(DragFitCommand, TableGoesToTheOutputFileOrToStandardOutput) {
    writeBytes("in.csv", "mach,cd\n0,0.3\n0.5,0.25\n1.0,0.5\n2.0,0.4\n");
    // The expected text comes from the same functions with the default settings, so this test
    // checks how the command reads, fits and delivers, not the fitted numbers.
    const std::string expected = dragTableText(
        fitBands({{0, 0.3}, {0.5, 0.25}, {1.0, 0.5}, {2.0, 0.4}}, defaultFitSettings()));

    const CommandResult piped = runCommand({"in.csv"});
    EXPECT_EQ(piped.status, exitSuccess);
    EXPECT_EQ(piped.out, expected);
    EXPECT_EQ(piped.err, "");

    // Here the option stands before the input file, where the refusal cases put it after. With an
    // output file, standard output must stay empty.
    const CommandResult written = runCommand({"-o", "out.DAT", "in.csv"});
    EXPECT_EQ(written.status, exitSuccess);
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(written.err, "");
    EXPECT_EQ(fileBytes("out.DAT"), expected);
}

// The exponent-2 band below Mach 0.5 shows the drag constant plainly (1e-4 x 0.25), the
// thresholds show the speed of sound.
TEST_F(DragFitCommand, OptionsSetTheSpeedOfSoundAndTheDragConstant) {
    writeBytes("in.csv", "0,0.3\n0.5,0.25\n1.0,0.5\n2.0,0.4\n");
    // Four points give three bands, hence the count row 3. The thresholds are Mach 1.0 and 0.5
    // times 1000 ft/s, and the last band reaches down to 0.
    const CommandResult constant =
        runCommand({"in.csv", "--speed-of-sound", "1000", "--drag-constant", "1e-4"});
    EXPECT_EQ(constant.status, exitSuccess);
    EXPECT_TRUE(constant.out.starts_with("3\r\n1000, ")) << constant.out;
    EXPECT_NE(constant.out.find("\r\n500, "), std::string::npos) << constant.out;
    EXPECT_TRUE(constant.out.ends_with("\r\n0, 2.5E-05, 2\r\n")) << constant.out;

    // Only the density is given, so the speed of sound keeps its default and the constant must
    // equal what dragConstantForDensity returns.
    const CommandResult density = runCommand({"in.csv", "--density=0.0764742"});
    FitSettings settings = defaultFitSettings();
    settings.dragConstant = dragConstantForDensity(0.0764742);
    EXPECT_EQ(density.out,
              dragTableText(fitBands({{0, 0.3}, {0.5, 0.25}, {1.0, 0.5}, {2.0, 0.4}}, settings)));

    // With --velocity the first column is already in ft/s, so the threshold 1000 is the middle
    // point unchanged. Three points with none at 0 give two bands.
    writeBytes("v.csv", "velocity,cd\n500,0.25\n1000,0.5\n2000,0.4\n");
    const CommandResult velocity = runCommand({"v.csv", "--velocity", "--drag-constant=1e-4"});
    FitSettings velocitySettings;
    velocitySettings.dragConstant = 1e-4;
    velocitySettings.speedIsVelocity = true;
    EXPECT_EQ(velocity.status, exitSuccess);
    EXPECT_TRUE(velocity.out.starts_with("2\r\n1000, ")) << velocity.out;
    EXPECT_EQ(velocity.out,
              dragTableText(fitBands({{500, 0.25}, {1000, 0.5}, {2000, 0.4}}, velocitySettings)));
}

}  // namespace
}  // namespace ballistics::dragfit

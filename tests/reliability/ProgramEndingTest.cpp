// The built program as a script meets it through pipes: a signal in the middle of a long table
// run, and a non-blocking input pipe whose writer is slow. The program's output is read as it
// comes, so it is never held up by a full pipe.

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace ballistics {
namespace {

using namespace std::chrono_literals;

struct Ending {
    int exitStatus = -1;  // when it exited
    int signal = 0;       // when a signal ended it
};

// The program with its standard input and output on pipes, in a scratch folder (no drag files:
// the built-in G1 model serves).
class ProgramOnPipes {
public:
    explicit ProgramOnPipes(bool nonBlockingInput = false, bool nonBlockingOutput = false) {
        int input[2];
        int output[2];
        if (pipe(input) != 0 || pipe(output) != 0) {
            ADD_FAILURE() << "pipe";
            return;
        }
        if (nonBlockingInput) fcntl(input[0], F_SETFL, fcntl(input[0], F_GETFL) | O_NONBLOCK);
        if (nonBlockingOutput) fcntl(output[1], F_SETFL, fcntl(output[1], F_GETFL) | O_NONBLOCK);
        const std::string folder = folder_.path().string();
        child_ = fork();
        if (child_ == 0) {
            dup2(input[0], STDIN_FILENO);
            dup2(output[1], STDOUT_FILENO);
            for (int end : {input[0], input[1], output[0], output[1]}) close(end);
            if (chdir(folder.c_str()) != 0) _exit(126);
            execl(BALLISTICS_PROGRAM, BALLISTICS_PROGRAM, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(input[0]);
        close(output[1]);
        toProgram_ = input[1];
        fromProgram_ = output[0];
    }

    ~ProgramOnPipes() {
        if (child_ > 0 && !ended_) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        if (toProgram_ >= 0) close(toProgram_);
        if (fromProgram_ >= 0) close(fromProgram_);
    }

    ProgramOnPipes(const ProgramOnPipes&) = delete;
    ProgramOnPipes& operator=(const ProgramOnPipes&) = delete;

    // Sends all of `replies`; the program may take them in over time.
    void send(std::string_view replies) {
        while (!replies.empty()) {
            const ssize_t put = write(toProgram_, replies.data(), replies.size());
            if (put <= 0) break;
            replies.remove_prefix(static_cast<std::size_t>(put));
        }
        writerDone_ = true;
    }

    // Seconds of processor time the program has used so far.
    double processorSeconds() const {
        std::ifstream stat("/proc/" + std::to_string(child_) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string field;
        long ticks = 0;
        // After the name: state is field 3, user time field 14 and system time field 15.
        for (int number = 3; number <= 15 && fields >> field; ++number)
            if (number >= 14) ticks += std::stol(field);
        return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

    // Reads what the program writes until it has used `seconds` of processor time.
    void waitForProcessorTime(double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (processorSeconds() < seconds && std::chrono::steady_clock::now() < deadline)
            readAvailable(10ms);
    }

    void signal(int signalNumber) { kill(child_, signalNumber); }

    // Reads the rest of the output and waits for the program to end; a thread still sending
    // replies is joined before the input is closed.
    Ending waitForEnd(std::thread* writer = nullptr) {
        while (writer != nullptr && writer->joinable()) {
            readAvailable(10ms);
            if (writerDone_) writer->join();
        }
        close(toProgram_);
        toProgram_ = -1;
        while (readAvailable(20s)) {
        }
        int status = 0;
        waitpid(child_, &status, 0);
        ended_ = true;
        Ending ending;
        if (WIFEXITED(status)) ending.exitStatus = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) ending.signal = WTERMSIG(status);
        return ending;
    }

    const std::string& output() const { return output_; }

    // Reads what the program writes until `count` questions (texts ending in "? ") have been
    // shown; false when the output ends or stays short of them for `wait`.
    bool waitForQuestions(std::size_t count, std::chrono::milliseconds wait) {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (questionsShown() < count) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left <= 0ms || !readAvailable(std::min(left, 100ms))) return false;
        }
        return true;
    }

private:
    std::size_t questionsShown() const {
        std::size_t count = 0;
        for (std::size_t at = output_.find("? "); at != std::string::npos;
             at = output_.find("? ", at + 2))
            ++count;
        return count;
    }

    // False at the end of the output.
    bool readAvailable(std::chrono::milliseconds wait) {
        pollfd ready{fromProgram_, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(wait.count())) <= 0) return true;
        char buffer[4096];
        const ssize_t got = read(fromProgram_, buffer, sizeof buffer);
        if (got <= 0) return false;
        output_.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    ScratchFolder folder_{"ballistics-pipes"};
    int toProgram_ = -1;
    int fromProgram_ = -1;
    pid_t child_ = -1;
    bool ended_ = false;
    std::atomic<bool> writerDone_ = false;
    std::string output_;
};

const std::string defaultPass(15, '\n');

// At 1E9 ft/s a run takes its whole step budget after the first row: a long run for every
// V command, while all the replies wait in the pipe.
std::string longRuns(int count) {
    std::string replies;
    for (int i = 0; i < count; ++i) replies += "V\n1E9\n\n\n\n\n\n";
    return replies;
}

class SignalDuringARun : public ::testing::TestWithParam<int> {};

// Through a pipe the output waits for the next question; a signal in the middle of a run would
// lose the header and the rows since. Here the program writes them out and dies by the signal.
TEST_P(SignalDuringARun, WritesTheRowsComputedAndDiesByTheSignal) {
    // The dialogue takes a few milliseconds; after the wait the program is almost always in one
    // of the runs. On a loaded machine the signal can come before a run has computed its first
    // row instead (at the question before it, or just after its headings): that ending is
    // tried again.
    std::string text;
    for (int attempt = 0; attempt < 5; ++attempt) {
        ProgramOnPipes program;
        program.send(defaultPass + longRuns(40) + "E\n");
        program.waitForProcessorTime(0.3);
        program.signal(GetParam());
        const Ending ending = program.waitForEnd();
        EXPECT_EQ(ending.signal, GetParam()) << "exit status " << ending.exitStatus;
        text = program.output();
        if (!text.ends_with("HIT CR TO CONTINUE? ") && !text.ends_with("INDEX\n")) break;
    }
    const std::size_t lastQuestion = text.rfind("HIT CR TO CONTINUE? ");
    ASSERT_NE(lastQuestion, std::string::npos) << text;
    const std::string afterIt = text.substr(lastQuestion);
    EXPECT_NE(afterIt.find("SEC.  LB-SEC  IN.   INDEX\n"), std::string::npos) << afterIt;
    EXPECT_NE(afterIt.find("\n    0 "), std::string::npos) << "the first row " << afterIt;
    EXPECT_EQ(text.find("ENTER CHOICE ? E"), std::string::npos) << "the session did not finish";
}

INSTANTIATE_TEST_SUITE_P(Endings, SignalDuringARun, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& testInfo) {
                             return std::string(sigabbrev_np(testInfo.param));
                         });

// A non-blocking input with nothing in it yet is no end of input: the program waits for the
// writer, who sends the model choice at once and the rest later.
TEST(ProgramOnPipes, ANonBlockingInputFedLateRunsTheWholeSession) {
    ProgramOnPipes program(true);
    program.send("G\n\n");
    std::this_thread::sleep_for(300ms);
    program.send(std::string(13, '\n') + "E\n");
    const Ending ending = program.waitForEnd();

    EXPECT_EQ(ending.exitStatus, 0) << program.output();
    EXPECT_NE(program.output().find("CARTRIDGE NAME = [ 30-06 ] ? \n"), std::string::npos);
    EXPECT_NE(program.output().find("ENTER CHOICE ? E\n"), std::string::npos) << program.output();
}

// The bytes a driver sends on seeing each question: the 15 of a first pass, the menu, the six
// of a V command, the menu again.
std::vector<std::string> answersOnSeeing(bool typesTheNextKeyAhead) {
    std::vector<std::string> answers(23, "\n");
    if (typesTheNextKeyAhead) {
        // The first key of each menu reply goes with the line end before it: the program has it
        // before it asks, and must still show the question before it waits for the rest.
        answers[14] = "\nV";
        answers[21] = "\nE";
    } else {
        answers[15] = "V\n";
        answers[22] = "E\n";
    }
    return answers;
}

class DriverOnTwoPipes : public ::testing::TestWithParam<bool> {};

// A program that drives this one through two pipes sends each reply only once it has seen the
// question. The program must show each question before it waits for the reply, though through a
// pipe it keeps its output back while replies are already waiting.
TEST_P(DriverOnTwoPipes, AnsweringEachQuestionOnSeeingItRunsTheWholeSession) {
    ProgramOnPipes program;
    const std::vector<std::string> answers = answersOnSeeing(GetParam());
    for (std::size_t answered = 0; answered < answers.size(); ++answered) {
        ASSERT_TRUE(program.waitForQuestions(answered + 1, 10s))
            << "no question " << answered + 1 << " on screen while the program waits:\n"
            << program.output();
        program.send(answers[answered]);
    }
    const Ending ending = program.waitForEnd();
    EXPECT_EQ(ending.exitStatus, 0) << program.output();
    EXPECT_NE(program.output().find("ENTER CHOICE ? V\n\nMUZZLE VELOCITY (FPS) = [ 2800 ] ? \n"),
              std::string::npos)
        << program.output();
    EXPECT_TRUE(program.output().ends_with("ENTER CHOICE ? E\n")) << program.output();
}

INSTANTIATE_TEST_SUITE_P(Replies, DriverOnTwoPipes, ::testing::Bool(), [](const auto& testInfo) {
    return std::string(testInfo.param ? "NextKeyTypedAhead" : "WholeLines");
});

// A non-blocking output pipe that fills up (its reader is late) is waited on, not taken for a
// failed write: every one of thousands of refused menu choices arrives.
TEST(ProgramOnPipes, ANonBlockingOutputReadLateGetsTheWholeSession) {
    ProgramOnPipes program(false, true);
    std::string replies = defaultPass;
    for (int i = 0; i < 20000; ++i) replies += "X\n";
    std::thread writer([&] { program.send(replies + "E\n"); });
    std::this_thread::sleep_for(300ms);
    const Ending ending = program.waitForEnd(&writer);

    EXPECT_EQ(ending.exitStatus, 0);
    std::size_t refused = 0;
    for (std::size_t at = program.output().find("ENTER CHOICE ? X\n"); at != std::string::npos;
         at = program.output().find("ENTER CHOICE ? X\n", at + 1))
        ++refused;
    EXPECT_EQ(refused, 20000u);
    EXPECT_NE(program.output().find("ENTER CHOICE ? E\n"), std::string::npos);
}

}  // namespace
}  // namespace ballistics

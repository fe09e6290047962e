// The built program on a pseudo-terminal, as a user at the keyboard meets it: raw key input with
// its own echo, the editing keys, and the terminal settings put back exactly as they were on
// every way out (E, end of input, Ctrl-C, Ctrl-\, SIGTERM, SIGHUP, SIGPIPE and the fatal error
// report), with the cursor left at the start of a line.

#include "SessionRules.h"
#include "console/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <csignal>
#include <cstring>
#include <optional>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace ballistics {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// What the terminal shows: characters (UTF-8 sequences, one column each) at the cursor, carriage
// return, line feed, backspace, the cursor up and to a column, the wrap at the screen's width
// (the cursor waits in the margin after the last column until the next character), and the
// clear-screen sequence (which starts a fresh screen; the lines of the cleared one are kept for
// the checks).
class Screen {
public:
    explicit Screen(std::size_t width = lineWidth) : width_(width) {}

    void feed(std::string_view bytes) {
        for (char c : bytes) feedByte(c);
    }

    // The lines shown since the start, those of cleared screens first, trailing blanks dropped.
    std::vector<std::string> lines() const {
        std::vector<std::string> shown;
        for (std::string line : allLines()) {
            line.erase(line.find_last_not_of(' ') + 1);
            shown.push_back(line);
        }
        return shown;
    }

    // The first line that begins with `start`, or nothing.
    std::optional<std::string> lineStarting(std::string_view start) const {
        for (const std::string& line : lines())
            if (line.rfind(start, 0) == 0) return line;
        return std::nullopt;
    }

    // The lines shown as written, trailing blanks kept, each ended by a line end.
    std::string text() const {
        std::string joined;
        for (const std::string& line : allLines()) joined += line + "\n";
        return joined;
    }

    // The lines of the screen as it stands, since its last clear.
    std::vector<std::string> linesSinceClear() const {
        std::vector<std::string> shown;
        for (const Row& row : rows_) shown.push_back(textOf(row));
        return shown;
    }

    bool clearedOnce() const { return cleared_; }
    // 0 when the cursor stands at the start of a line.
    std::size_t cursorColumn() const { return column_; }

private:
    using Row = std::vector<std::string>;  // one character per column

    static std::string textOf(const Row& row) {
        std::string text;
        for (const std::string& character : row) text += character;
        return text;
    }

    std::vector<std::string> allLines() const {
        std::vector<std::string> all;
        for (const Row& row : earlier_) all.push_back(textOf(row));
        for (const Row& row : rows_) all.push_back(textOf(row));
        return all;
    }

    void lineFeed() {
        ++row_;
        if (row_ >= rows_.size()) rows_.resize(row_ + 1);
    }

    void leaveMargin() { column_ = std::min(column_, width_ - 1); }

    void feedEscape(char c) {
        escape_ += c;
        const bool introducer = escape_.size() == 2 && (c == '[' || c == 'O');
        if (introducer || c < 0x40 || c > 0x7e) return;
        const int count = std::max(1, std::atoi(escape_.c_str() + 2));
        if (escape_ == "\x1b[2J") {
            earlier_.insert(earlier_.end(), rows_.begin(), rows_.end());
            rows_.assign(1, Row());
            cleared_ = true;
        }
        if (escape_ == "\x1b[H" || escape_ == "\x1b[2J") row_ = column_ = 0;
        if (c == 'A') {
            row_ -= std::min(row_, static_cast<std::size_t>(count));
            leaveMargin();
        }
        if (c == 'G') column_ = std::min(static_cast<std::size_t>(count), width_) - 1;
        escape_.clear();
    }

    void feedByte(char c) {
        if (!escape_.empty()) return feedEscape(c);
        const auto byte = static_cast<unsigned char>(c);
        if (!character_.empty() && byte >= 0x80 && byte <= 0xbf &&
            character_.size() < sequenceLength(static_cast<unsigned char>(character_[0]))) {
            character_ += c;
            if (character_.size() == sequenceLength(static_cast<unsigned char>(character_[0])))
                put(std::exchange(character_, std::string()));
            return;
        }
        character_.clear();
        switch (c) {
        case '\x1b': escape_ = "\x1b"; return;
        case '\r': column_ = 0; return;
        case '\n': lineFeed(); return;
        case '\b':
            if (column_ > 0) --column_;
            return;
        case '\a': return;
        default: break;
        }
        if (sequenceLength(byte) > 1) character_ = std::string(1, c);
        else put(std::string(1, c));
    }

    void put(const std::string& character) {
        if (column_ >= width_) {  // the cursor waits in the margin
            column_ = 0;
            lineFeed();
        }
        Row& row = rows_[row_];
        if (row.size() <= column_) row.resize(column_ + 1, " ");
        row[column_++] = character;
    }

    std::size_t width_;
    std::vector<Row> earlier_;  // rows of the screens cleared
    std::vector<Row> rows_{1};
    std::size_t row_ = 0;
    std::size_t column_ = 0;
    std::string escape_;
    std::string character_;  // the first bytes of a character still coming
    bool cleared_ = false;
};

bool sameSettings(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
           cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

struct Ending {
    bool exited = false;
    int status = -1;      // exit status when it exited
    int signal = 0;       // the signal when one ended it
};

// The program on the slave side of a fresh pseudo-terminal, in a scratch folder without drag
// files. The test keeps a slave descriptor open, so the terminal outlives the program and its
// settings can be read afterwards.
class ProgramOnTerminal {
public:
    // `columns` is the terminal's width; `escapeDelay`, when given, the ESCDELAY setting.
    explicit ProgramOnTerminal(unsigned short columns = lineWidth, const char* escapeDelay = nullptr)
        : screen_(columns) {
        winsize size{};
        size.ws_row = 24;
        size.ws_col = columns;
        if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
            ADD_FAILURE() << "openpty: " << std::strerror(errno);
            return;
        }
        tcgetattr(slave_, &before_);
        sttyBefore_ = sttyAll();
        const std::string folder = folder_.path().string();
        child_ = fork();
        if (child_ == 0) {
            setsid();
            ioctl(slave_, TIOCSCTTY, 0);
            dup2(slave_, STDIN_FILENO);
            dup2(slave_, STDOUT_FILENO);
            dup2(slave_, STDERR_FILENO);
            close(master_);
            if (chdir(folder.c_str()) != 0) _exit(126);
            const rlimit noCoreFile{0, 0};  // SIGQUIT would leave one
            setrlimit(RLIMIT_CORE, &noCoreFile);
            if (escapeDelay != nullptr) setenv("ESCDELAY", escapeDelay, 1);
            else unsetenv("ESCDELAY");
            execl(BALLISTICS_PROGRAM, BALLISTICS_PROGRAM, static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    ~ProgramOnTerminal() {
        if (child_ > 0 && !ending_) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
        if (slave_ >= 0) close(slave_);
    }

    ProgramOnTerminal(const ProgramOnTerminal&) = delete;
    ProgramOnTerminal& operator=(const ProgramOnTerminal&) = delete;

    // Reads output until the screen shows `text`; false after the time limit.
    bool waitFor(std::string_view text, std::chrono::milliseconds limit = 20s) {
        const auto deadline = Clock::now() + limit;
        while (screen_.text().find(text) == std::string::npos) {
            if (Clock::now() >= deadline) return false;
            readAvailable(50ms);
        }
        return true;
    }

    // Reads what the program prints for `span`.
    void readFor(std::chrono::milliseconds span) {
        const auto deadline = Clock::now() + span;
        while (Clock::now() < deadline) readAvailable(20ms);
    }

    void type(std::string_view keys) {
        ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // Waits for the program to end, reading what it still prints.
    Ending waitForEnd(std::chrono::milliseconds limit = 20s) {
        const auto deadline = Clock::now() + limit;
        while (!ending_ && Clock::now() < deadline) {
            readAvailable(20ms);
            int status = 0;
            if (waitpid(child_, &status, WNOHANG) == child_) {
                Ending ending;
                ending.exited = WIFEXITED(status);
                if (ending.exited) ending.status = WEXITSTATUS(status);
                if (WIFSIGNALED(status)) ending.signal = WTERMSIG(status);
                ending_ = ending;
            }
        }
        readAvailable(50ms);
        if (!ending_) ADD_FAILURE() << "the program did not end; screen:\n" << screenText();
        return ending_.value_or(Ending{});
    }

    // What `stty -a` says of the terminal.
    std::string sttyAll() const {
        int output[2];
        if (pipe(output) != 0) return "no pipe";
        const pid_t stty = fork();
        if (stty == 0) {
            dup2(slave_, STDIN_FILENO);
            dup2(output[1], STDOUT_FILENO);
            close(output[0]);
            execlp("stty", "stty", "-a", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(output[1]);
        std::string text;
        char buffer[1024];
        for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(got));
        close(output[0]);
        waitpid(stty, nullptr, 0);
        return text;
    }

    termios settingsNow() const {
        termios now{};
        tcgetattr(slave_, &now);
        return now;
    }
    const termios& settingsBefore() const { return before_; }
    const std::string& sttyBefore() const { return sttyBefore_; }
    const Screen& screen() const { return screen_; }
    pid_t pid() const { return child_; }

    std::string screenText() const {
        std::string text;
        for (const std::string& line : screen_.lines()) text += line + "\n";
        return text;
    }

private:
    void readAvailable(std::chrono::milliseconds wait) {
        pollfd ready{master_, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(wait.count())) <= 0) return;
        char buffer[4096];
        const ssize_t got = read(master_, buffer, sizeof buffer);
        if (got <= 0) return;
        const std::string_view bytes(buffer, static_cast<std::size_t>(got));
        screen_.feed(bytes);
    }

    reliability::ScratchFolder folder_{"ballistics-terminal"};
    int master_ = -1;
    int slave_ = -1;
    termios before_{};
    std::string sttyBefore_;
    pid_t child_ = -1;
    std::optional<Ending> ending_;
    Screen screen_;
};

constexpr std::string_view firstPrompt = "ENTER CHOICE [ G ] ? ";
constexpr std::string_view backspace = "\x7f";
constexpr std::string_view leftArrow = "\x1b[D";

void expectInRawModeWhileAsking(const ProgramOnTerminal& program) {
    const termios asking = program.settingsNow();
    EXPECT_EQ(asking.c_lflag & (ICANON | ECHO), 0u) << "keys are read one by one, unechoed";
    EXPECT_NE(asking.c_lflag & ISIG, 0u) << "Ctrl-C still raises its signal";
    EXPECT_NE(asking.c_oflag & OPOST, 0u) << "line ends still go out as CR LF";
}

TEST(Terminal, TypingAndEditingKeysShowAsTheReplyAndTheSettingsComeBackAfterE) {
    ProgramOnTerminal program;
    ASSERT_TRUE(program.waitFor(firstPrompt)) << program.screenText();
    EXPECT_TRUE(program.screen().clearedOnce());
    expectInRawModeWhileAsking(program);

    // "zzz" and a lone Esc clear the line; then g, x, Backspace, 1, Left arrow, 1, - give g1-.
    program.type("zzz\x1b");
    std::this_thread::sleep_for(300ms);
    program.type("gx" + std::string(backspace) + "1" + std::string(leftArrow) + "1-");
    ASSERT_TRUE(program.waitFor("g1-")) << program.screenText();
    program.type("\r");
    ASSERT_TRUE(program.waitFor("STANDARD WIND SPEED (Y/N) [ Y ] ? ")) << program.screenText();
    EXPECT_EQ(program.screen().lineStarting("ENTER CHOICE [ G ]"), "ENTER CHOICE [ G ] ? g1-");

    program.type(std::string(14, '\r'));
    ASSERT_TRUE(program.waitFor("ENTER CHOICE ? ")) << program.screenText();
    EXPECT_EQ(program.screen().lineStarting("BALLISTIC TABLE BASED ON"),
              "BALLISTIC TABLE BASED ON G1-");
    program.type("E\r");

    const Ending ending = program.waitForEnd();
    EXPECT_TRUE(ending.exited);
    EXPECT_EQ(ending.status, 0);
    EXPECT_TRUE(sameSettings(program.settingsNow(), program.settingsBefore()));
}

TEST(Terminal, CtrlDOnAnEmptyLineEndsTheInputAndTheSettingsComeBack) {
    ProgramOnTerminal program;
    ASSERT_TRUE(program.waitFor(firstPrompt)) << program.screenText();
    // Ctrl-D with something typed is no end of input; the x is then erased.
    program.type("x\x04");
    program.type(backspace);
    program.type("\x04");

    const Ending ending = program.waitForEnd();
    EXPECT_TRUE(ending.exited);
    EXPECT_EQ(ending.status, 0);
    EXPECT_EQ(program.screen().lineStarting("ENTER CHOICE"), "ENTER CHOICE [ G ] ?");
    EXPECT_TRUE(sameSettings(program.settingsNow(), program.settingsBefore()));
    EXPECT_EQ(program.screen().cursorColumn(), 0u);
}

struct EndingSignal {
    const char* name;
    std::string_view key;  // the key that raises it, or empty when it is sent with kill
    int signalNumber;
};

void PrintTo(const EndingSignal& ending, std::ostream* out) { *out << ending.name; }

class TerminalSignal : public ::testing::TestWithParam<EndingSignal> {};

// Ctrl-C, Ctrl-\, SIGTERM and SIGHUP in the middle of a reply: the program dies by the signal,
// as any interrupted command does (the shell shows 130 for Ctrl-C and a script stops), with
// the settings put back first (`stty -a` reads as before) and the cursor on a line of its own.
TEST_P(TerminalSignal, EndsTheProgramByTheSignalOnANewLineWithTheSettingsBack) {
    ProgramOnTerminal program;
    ASSERT_TRUE(program.waitFor(firstPrompt)) << program.screenText();
    program.type("ab");
    ASSERT_TRUE(program.waitFor("? ab")) << program.screenText();
    if (GetParam().key.empty()) {
        kill(program.pid(), GetParam().signalNumber);
    } else {
        program.type(GetParam().key);
    }

    const Ending ending = program.waitForEnd();
    EXPECT_FALSE(ending.exited);
    EXPECT_EQ(ending.signal, GetParam().signalNumber);
    EXPECT_TRUE(sameSettings(program.settingsNow(), program.settingsBefore()));
    EXPECT_EQ(program.sttyAll(), program.sttyBefore());
    EXPECT_EQ(program.screen().lineStarting("ENTER CHOICE"), "ENTER CHOICE [ G ] ? ab");
    EXPECT_EQ(program.screen().cursorColumn(), 0u) << program.screenText();
}

INSTANTIATE_TEST_SUITE_P(
    Endings, TerminalSignal,
    ::testing::Values(EndingSignal{"CtrlC", "\x03", SIGINT},
                      EndingSignal{"CtrlBackslash", "\x1c", SIGQUIT},
                      EndingSignal{"Sigterm", "", SIGTERM}, EndingSignal{"Sighup", "", SIGHUP}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(Terminal, SigpipeEndsTheProgramAndTheSettingsComeBack) {
    ProgramOnTerminal program;
    ASSERT_TRUE(program.waitFor(firstPrompt)) << program.screenText();
    kill(program.pid(), SIGPIPE);

    const Ending ending = program.waitForEnd();
    EXPECT_EQ(ending.signal, SIGPIPE);
    EXPECT_TRUE(sameSettings(program.settingsNow(), program.settingsBefore()));
}

TEST(Terminal, TheFatalErrorReportEndsWithStatus1AndTheSettingsComeBack) {
    ProgramOnTerminal program;  // no drag files in its folder
    ASSERT_TRUE(program.waitFor(firstPrompt)) << program.screenText();
    program.type("g1+\r");

    const Ending ending = program.waitForEnd();
    EXPECT_TRUE(ending.exited);
    EXPECT_EQ(ending.status, 1);
    const std::optional<std::string> report = program.screen().lineStarting("Error");
    ASSERT_TRUE(report.has_value()) << program.screenText();
    EXPECT_EQ(report->substr(0, 21), "Error 53 at pgm-ctr: ");
    EXPECT_TRUE(sameSettings(program.settingsNow(), program.settingsBefore()));
    EXPECT_EQ(program.screen().cursorColumn(), 0u) << "the shell's prompt starts a new line";
    // Standard error shares the terminal: the plain words follow on a line of their own.
    const std::vector<std::string> lines = program.screen().lines();
    const auto reportLine = std::find(lines.begin(), lines.end(), *report);
    ASSERT_LT(reportLine + 1, lines.end()) << program.screenText();
    EXPECT_EQ(reportLine[1].rfind("ballistics: G1.DAT: no such file in the current folder", 0), 0u)
        << program.screenText();
}

// Keys typed faster than the Esc wait: a lone Esc followed at once by Enter still ends the line,
// and one followed by Backspace is still a clear followed by a Backspace.
TEST(Terminal, KeysRightAfterALoneEscAreNotLost) {
    ProgramOnTerminal program;
    ASSERT_TRUE(program.waitFor(firstPrompt)) << program.screenText();
    program.type("abc\x1b\r");
    EXPECT_TRUE(program.waitFor("STANDARD WIND SPEED (Y/N) [ Y ] ? ", 5s)) << program.screenText();
    program.type("def\x1b\x7fN\r");
    EXPECT_TRUE(program.waitFor("WIND SPEED (MPH) = [ 10 ] ? ", 5s)) << program.screenText();
}

}  // namespace
}  // namespace ballistics

namespace ballistics {
namespace {

// A tab is taken as one blank: shown as one while typed and stored as one, so the reply prints
// again with the columns it was typed in. Other control keys give nothing, and Ctrl-U clears
// the line like Esc.
TEST(Terminal, ATabIsStoredAsABlankAndControlKeysGiveNothing) {
    ProgramOnTerminal program;
    ASSERT_TRUE(program.waitFor(firstPrompt)) << program.screenText();
    program.type("\r\rxy\x15" "A\x01\tB\x0e\x1f\r");
    ASSERT_TRUE(program.waitFor("BULLET DIAMETER")) << program.screenText();
    EXPECT_EQ(program.screen().lineStarting("CARTRIDGE NAME"), "CARTRIDGE NAME = [ 30-06 ] ? A B");

    program.type(std::string(12, '\r'));
    ASSERT_TRUE(program.waitFor("ENTER CHOICE ? ")) << program.screenText();
    EXPECT_EQ(program.screen().lineStarting("CARTRIDGE="), "CARTRIDGE= A B");
    program.type("N\r\r\r");
    EXPECT_TRUE(program.waitFor("CARTRIDGE NAME = [ A B ] ? ")) << program.screenText();
}

// Backspace takes a whole character: the screen, the stored reply and the header agree.
TEST(Terminal, BackspaceErasesWholeCharacters) {
    ProgramOnTerminal program;
    ASSERT_TRUE(program.waitFor(firstPrompt)) << program.screenText();
    program.type("\r\rCaf\xc3\xa9 30\xc2\xb0\x7f\x7f\r");
    ASSERT_TRUE(program.waitFor("BULLET DIAMETER")) << program.screenText();
    EXPECT_EQ(program.screen().lineStarting("CARTRIDGE NAME"),
              "CARTRIDGE NAME = [ 30-06 ] ? Caf\xc3\xa9 3");
    program.type(std::string(12, '\r'));
    ASSERT_TRUE(program.waitFor("ENTER CHOICE ? ")) << program.screenText();
    EXPECT_EQ(program.screen().lineStarting("CARTRIDGE="), "CARTRIDGE= Caf\xc3\xa9 3");
}

// Lines pasted with CR LF answer one question each.
TEST(Terminal, PastedCrLfLinesAnswerOneQuestionEach) {
    ProgramOnTerminal program;
    ASSERT_TRUE(program.waitFor(firstPrompt)) << program.screenText();
    program.type("G\r\nY\r\nPASTED\r\n");
    ASSERT_TRUE(program.waitFor("BULLET DIAMETER (INCHES) = [ .308 ] ? ")) << program.screenText();
    program.readFor(300ms);
    EXPECT_EQ(program.screen().lineStarting("CARTRIDGE NAME"),
              "CARTRIDGE NAME = [ 30-06 ] ? PASTED");
    EXPECT_EQ(program.screen().lineStarting("BULLET DIAMETER"), "BULLET DIAMETER (INCHES) = [ .308 ] ?");
    EXPECT_FALSE(program.screen().lineStarting("BULLET WEIGHT")) << program.screenText();
}

// On 60 columns the erase follows the screen's rows back over its own wrap, and the program
// says once that the tables need 80.
TEST(Terminal, ANarrowTerminalIsErasedByItsOwnRows) {
    ProgramOnTerminal program(60);
    ASSERT_TRUE(program.waitFor(firstPrompt)) << program.screenText();
    // The note wraps on the narrow screen, and it stands on the cleared title screen, in view.
    EXPECT_TRUE(program.waitFor("ballistics: this terminal is 60 columns wide; the tables nee\nd 80"))
        << program.screenText();
    const std::vector<std::string> inView = program.screen().linesSinceClear();
    ASSERT_GE(inView.size(), 3u);
    EXPECT_EQ(inView[0], "ballistics: this terminal is 60 columns wide; the tables nee");
    EXPECT_EQ(inView[2].find("BALLISTICS"), 14u) << program.screenText();
    program.type("\r\r");
    ASSERT_TRUE(program.waitFor("CARTRIDGE NAME = [ 30-06 ] ? ")) << program.screenText();
    // 29 columns of question, 40 typed reach column 69; 12 erased leave 28.
    program.type(std::string(40, 'a'));
    ASSERT_TRUE(program.waitFor("? " + std::string(31, 'a') + "\n" + std::string(9, 'a')))
        << program.screenText();
    program.type(std::string(12, '\x7f'));
    program.readFor(300ms);
    const std::vector<std::string> lines = program.screen().lines();
    const auto question = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("CARTRIDGE NAME", 0) == 0;
    });
    ASSERT_NE(question, lines.end());
    EXPECT_EQ(*question, "CARTRIDGE NAME = [ 30-06 ] ? " + std::string(28, 'a'));
    ASSERT_NE(question + 1, lines.end());
    EXPECT_EQ(question[1], "") << "the second row of the reply is blank again";
    program.type("\r" + std::string(12, '\r'));
    ASSERT_TRUE(program.waitFor("ENTER CHOICE ? ")) << program.screenText();
    EXPECT_EQ(program.screen().lineStarting("CARTRIDGE="), "CARTRIDGE= " + std::string(28, 'a'));
}

// A slow link: the arrow's "[D" comes 150 ms after its Esc. With ESCDELAY at 400 it is still the
// Left arrow; with the default 50 ms the Esc was a lone one and "[D" is typed text.
TEST(Terminal, EscdelaySetsTheLoneEscWait) {
    for (const char* delay : {"400", static_cast<const char*>(nullptr)}) {
        ProgramOnTerminal program(lineWidth, delay);
        ASSERT_TRUE(program.waitFor(firstPrompt)) << program.screenText();
        program.type("\r\rabc\x1b");
        std::this_thread::sleep_for(150ms);
        program.type("[D\r");
        ASSERT_TRUE(program.waitFor("BULLET DIAMETER")) << program.screenText();
        EXPECT_EQ(program.screen().lineStarting("CARTRIDGE NAME"),
                  delay ? "CARTRIDGE NAME = [ 30-06 ] ? ab" : "CARTRIDGE NAME = [ 30-06 ] ? [D");
    }
}

// Ctrl-Z while typing: the question line is drawn again with the reply so far, and the last
// key adds to it. (No shell is above the program here, so the kernel does not stop it; the
// handler goes on as after fg.)
TEST(Terminal, AfterCtrlZTheQuestionLineIsDrawnAgain) {
    ProgramOnTerminal program;
    ASSERT_TRUE(program.waitFor(firstPrompt)) << program.screenText();
    program.type(std::string(8, '\r'));
    ASSERT_TRUE(program.waitFor("MAX RANGE (YARDS) = [ 500 ] ? ")) << program.screenText();
    program.type("12");
    ASSERT_TRUE(program.waitFor("? 12")) << program.screenText();
    program.type("\x1a");
    ASSERT_TRUE(program.waitFor("? 12\nMAX RANGE (YARDS) = [ 500 ] ? 12")) << program.screenText();
    program.type("3\r");
    ASSERT_TRUE(program.waitFor("MUZZLE VELOCITY")) << program.screenText();
    const std::vector<std::string> lines = program.screen().lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "MAX RANGE (YARDS) = [ 500 ] ? 123"), 1);
}

// A run at 1E9 ft/s takes its whole step budget after the first row. On a terminal the header
// and that row are on screen while the run goes on, and Ctrl-C then ends it at once by SIGINT.
// (Through a pipe the same text waits for the next question.)
TEST(Terminal, ALongRunShowsItsRowsAsItGoesAndCtrlCStopsIt) {
    ProgramOnTerminal program;
    ASSERT_TRUE(program.waitFor(firstPrompt)) << program.screenText();
    program.type(std::string(15, '\r'));
    ASSERT_TRUE(program.waitFor("ENTER CHOICE ? ")) << program.screenText();
    program.type("V\r1E9\r\r\r");
    ASSERT_TRUE(program.waitFor("    0 ******** ********")) << program.screenText();
    const std::vector<std::string> lines = program.screen().lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "           TRAJECTORY TABLE"), 1)
        << "the row came only with the end of the run";
    program.type("\x03");

    const Ending ending = program.waitForEnd();
    EXPECT_EQ(ending.signal, SIGINT);
    EXPECT_TRUE(sameSettings(program.settingsNow(), program.settingsBefore()));
    EXPECT_EQ(program.screen().cursorColumn(), 0u);
}

}  // namespace
}  // namespace ballistics

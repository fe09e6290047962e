#include "console/TerminalReplySource.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>
#include <utility>

namespace ballistics {

namespace {

// Saved for the signal handlers, which may only use async-signal-safe calls.
volatile std::sig_atomic_t savedValid = 0;
int savedFd = -1;
termios savedSettings{};
termios rawSettings{};

void restoreSaved() {
    if (savedValid) tcsetattr(savedFd, TCSANOW, &savedSettings);
}

extern "C" void onSignal(int signalNumber) {
    restoreSaved();
    if (signalNumber == SIGINT) _exit(130);
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

// Ctrl-Z: the shell gets its terminal back as it was while the program is stopped, and the
// program takes up raw key input again when it continues.
extern "C" void onStop(int) {
    const int savedErrno = errno;
    restoreSaved();
    std::signal(SIGTSTP, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // the handler runs with it blocked
    std::raise(SIGTSTP);
    // Continued here after SIGCONT.
    std::signal(SIGTSTP, onStop);
    if (savedValid) tcsetattr(savedFd, TCSANOW, &rawSettings);
    errno = savedErrno;
}

constexpr int escape = 0x1b;
constexpr int endOfTransmission = 0x04;  // Ctrl-D
// Time within which the rest of an escape sequence follows its Esc.
constexpr int escapeSequenceMillis = 50;

}  // namespace

RawTerminal::RawTerminal(int fd) : fd_(fd) {
    termios settings{};
    if (tcgetattr(fd_, &settings) != 0) return;
    savedSettings = settings;
    savedFd = fd_;
    savedValid = 1;
    settings.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | IEXTEN));
    settings.c_iflag &= static_cast<tcflag_t>(~(IXON | ICRNL | INLCR | IGNCR));
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    rawSettings = settings;
    active_ = tcsetattr(fd_, TCSANOW, &settings) == 0;
}

RawTerminal::~RawTerminal() {
    if (active_) tcsetattr(fd_, TCSANOW, &savedSettings);
    savedValid = 0;
}

void installSignalHandlers() {
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::signal(SIGHUP, onSignal);
    // Ctrl-\ still raises SIGQUIT, and output into a pipe whose reader has gone raises SIGPIPE.
    std::signal(SIGQUIT, onSignal);
    std::signal(SIGPIPE, onSignal);
    std::signal(SIGTSTP, onStop);
}

// After Esc: "[" or "O" starts a sequence that is read whole; only the Left arrow means
// something (it erases like Backspace), other keys are ignored. Anything else makes it a lone
// Esc, which clears the line; a key typed within the wait is returned to be taken on its own,
// so an Enter or a Backspace right after the Esc is not lost.
int TerminalReplySource::skipEscapeSequence(std::string& buffer, Console& console) {
    const int introducer = keys_.readByteWithin(escapeSequenceMillis);
    if (introducer != '[' && introducer != 'O') {
        console.echoErase(buffer.size());
        buffer.clear();
        return introducer;
    }
    int length = 0;
    for (;;) {
        const int c = keys_.readByteWithin(escapeSequenceMillis);
        if (c < 0) return -1;
        ++length;
        if (c >= 0x40 && c <= 0x7e) {
            if (c == 'D' && length == 1 && !buffer.empty()) {
                buffer.pop_back();
                console.echoErase(1);
            }
            return -1;
        }
    }
}

std::optional<std::string> TerminalReplySource::readLine(Console& console) {
    std::string buffer;
    int pending = -1;  // a key read while telling a lone Esc from an escape sequence
    for (;;) {
        console.flush();
        const int c = pending >= 0 ? std::exchange(pending, -1) : keys_.readByte();
        if (c < 0) {
            if (buffer.empty()) return std::nullopt;
            return buffer;
        }
        if (c == '\r' || c == '\n') return buffer;
        if (c == 0x08 || c == 0x7f) {
            if (!buffer.empty()) {
                buffer.pop_back();
                console.echoErase(1);
            }
        } else if (c == escape) {
            pending = skipEscapeSequence(buffer, console);
        } else if (c == endOfTransmission) {
            if (buffer.empty()) return std::nullopt;
        } else if ((c >= ' ' || c == '\t') && buffer.size() < replyCapacity) {
            // Other control keys give no character. A tab is kept in the reply, as from a pipe,
            // and shown as one blank so that the screen keeps to the console's columns.
            buffer.push_back(static_cast<char>(c));
            console.echoText(c == '\t' ? std::string(1, ' ') : std::string(1, static_cast<char>(c)));
        }
    }
}

}  // namespace ballistics

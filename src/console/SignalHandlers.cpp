#include "console/SignalHandlers.h"

#include "base/NotedSignal.h"
#include "console/RawTerminal.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace ballistics {

namespace {

constexpr std::array endingSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

// Both ends are set before any handler is installed and never change afterwards.
volatile std::sig_atomic_t wakeReadFd = -1;
volatile std::sig_atomic_t wakeWriteFd = -1;

extern "C" void onEndingSignal(int signalNumber) {
    const int savedErrno = errno;
    if (notedEndingSignal == 0) notedEndingSignal = signalNumber;
    if (wakeWriteFd >= 0) {
        const char wake = 1;
        // A full pipe already holds a wake-up; nothing is lost when this write fails.
        [[maybe_unused]] const ssize_t written = write(wakeWriteFd, &wake, 1);
    }
    errno = savedErrno;
}

void setAction(int signalNumber, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, nullptr);
}

// A signal the caller set to be ignored (nohup's SIGHUP, SIGPIPE ignored by a shell or a
// supervisor) stays ignored: the caller asked for that, for this program too.
void setActionUnlessIgnored(int signalNumber, void (*handler)(int), int flags) {
    struct sigaction current {};
    if (sigaction(signalNumber, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
        current.sa_handler == SIG_IGN)
        return;
    setAction(signalNumber, handler, flags);
}

// Sends the signal to the program itself with its action as set, also from inside its own
// handler, which runs with it blocked.
void unblockAndRaise(int signalNumber) {
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signalNumber);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signalNumber);
}

// Ctrl-Z: the shell gets its terminal back as it was while the program is stopped, and the
// program takes up raw key input again when it continues.
extern "C" void onStop(int) {
    const int savedErrno = errno;
    restoreSavedTerminal();
    setAction(SIGTSTP, SIG_DFL, 0);
    unblockAndRaise(SIGTSTP);
    // Continued here after SIGCONT.
    setAction(SIGTSTP, onStop, SA_RESTART);
    resumeRawTerminal();
    continuedAfterStop = 1;
    errno = savedErrno;
}

extern "C" void onResize(int) { screenResized = 1; }

// The pipe's ends are moved above the standard descriptors: with standard input closed, the
// pipe would otherwise take its number and the program would read its own wake-ups.
int aboveStandardDescriptors(int fd) {
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    close(fd);
    if (moved >= 0) fcntl(moved, F_SETFL, fcntl(moved, F_GETFL) | O_NONBLOCK);
    return moved;
}

void openWakePipe() {
    int ends[2] = {-1, -1};
    if (pipe(ends) != 0) return;  // without it a wait wakes through EINTR alone
    const int readEnd = aboveStandardDescriptors(ends[0]);
    const int writeEnd = aboveStandardDescriptors(ends[1]);
    if (readEnd < 0 || writeEnd < 0) {
        if (readEnd >= 0) close(readEnd);
        if (writeEnd >= 0) close(writeEnd);
        return;
    }
    wakeReadFd = readEnd;
    wakeWriteFd = writeEnd;
}

}  // namespace

void installEndingSignalHandlers() {
    openWakePipe();
    // No SA_RESTART: a read or write that waits returns with EINTR, so the signal is seen there.
    for (int signalNumber : endingSignals)
        setActionUnlessIgnored(signalNumber, onEndingSignal, 0);
    setAction(SIGXFSZ, SIG_IGN, 0);
}

void installTerminalSignalHandlers() {
    setActionUnlessIgnored(SIGTSTP, onStop, SA_RESTART);
    setAction(SIGWINCH, onResize, SA_RESTART);
}

int signalWakeDescriptor() { return wakeReadFd; }

void drainSignalWake() {
    if (wakeReadFd < 0) return;
    std::array<char, 64> bytes{};
    while (read(wakeReadFd, bytes.data(), bytes.size()) > 0) {
    }
}

void dieBySignal(int signalNumber) {
    setAction(signalNumber, SIG_DFL, 0);
    unblockAndRaise(signalNumber);
    // A signal whose default action does not end the process cannot get here from a handler.
    std::_Exit(128 + signalNumber);
}

}  // namespace ballistics

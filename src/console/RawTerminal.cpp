#include "console/RawTerminal.h"

#include <csignal>
#include <termios.h>
#include <unistd.h>

namespace ballistics {

namespace {

// Written by the RawTerminal before any handler is installed, then only read by the handlers;
// `savedValid` alone changes later, when the RawTerminal goes.
volatile std::sig_atomic_t savedValid = 0;
volatile std::sig_atomic_t savedFd = -1;
termios savedSettings{};
termios rawSettings{};

}  // namespace

RawTerminal::RawTerminal(int fd) : fd_(fd) {
    termios settings{};
    if (tcgetattr(fd_, &settings) != 0) return;
    savedSettings = settings;
    savedFd = fd_;
    settings.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | IEXTEN));
    settings.c_iflag &= static_cast<tcflag_t>(~(IXON | ICRNL | INLCR | IGNCR));
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    rawSettings = settings;
    active_ = tcsetattr(fd_, TCSANOW, &settings) == 0;
    savedValid = active_ ? 1 : 0;
}

RawTerminal::~RawTerminal() {
    savedValid = 0;
    if (active_) tcsetattr(fd_, TCSANOW, &savedSettings);
}

void restoreSavedTerminal() {
    if (savedValid) tcsetattr(savedFd, TCSANOW, &savedSettings);
}

void resumeRawTerminal() {
    if (savedValid) tcsetattr(savedFd, TCSANOW, &rawSettings);
}

}  // namespace ballistics

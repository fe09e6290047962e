#pragma once

#include "console/Console.h"
#include "console/KeySource.h"

#include <termios.h>

namespace ballistics {

// Puts the terminal on `fd` into raw key input (no line editing, no echo; output processing and
// signals stay on) for its lifetime, and puts the saved settings back on every way out: its
// destructor, and SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGPIPE through signal handlers.
class RawTerminal {
public:
    explicit RawTerminal(int fd);
    ~RawTerminal();
    RawTerminal(const RawTerminal&) = delete;
    RawTerminal& operator=(const RawTerminal&) = delete;

    bool active() const { return active_; }

private:
    int fd_;
    bool active_ = false;
};

// Reads reply lines key by key from a terminal, echoing as it goes.
class TerminalReplySource : public ReplySource {
public:
    explicit TerminalReplySource(KeySource& keys) : keys_(keys) {}
    std::optional<std::string> readLine(Console& console) override;

private:
    // Returns a key that followed a lone Esc within the wait, or -1.
    int skipEscapeSequence(std::string& buffer, Console& console);

    KeySource& keys_;
};

// Ends the program with status 130 on SIGINT and the default action on SIGTERM, SIGHUP,
// SIGQUIT and SIGPIPE, after putting back the terminal settings saved by a RawTerminal (if any).
void installSignalHandlers();

}  // namespace ballistics

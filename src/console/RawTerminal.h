#pragma once

namespace ballistics {

// Puts the terminal on `fd` into raw key input (no line editing, no echo; output processing and
// signals stay on) for its lifetime and puts the saved settings back when it goes. Make it before
// the signal handlers are installed: the Ctrl-Z handler reads the settings it saves.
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

// For the Ctrl-Z handler (async-signal-safe): the saved settings back while the program is
// stopped, and raw key input again when it continues. Both do nothing without a RawTerminal.
void restoreSavedTerminal();
void resumeRawTerminal();

}  // namespace ballistics

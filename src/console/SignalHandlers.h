#pragma once

#include <csignal>

namespace ballistics {

// Noted by their handlers and acted on while a reply is awaited: the program was continued
// after Ctrl-Z (the question line is drawn again), the window changed its size (the erase
// follows the new width).
inline volatile std::sig_atomic_t continuedAfterStop = 0;
inline volatile std::sig_atomic_t screenResized = 0;

// The handlers every command has, installed first thing in main. SIGINT, SIGTERM, SIGHUP,
// SIGQUIT and SIGPIPE are only noted (base/NotedSignal.h) and wake a wait on input or output;
// one the caller ignores stays ignored, so that a write to a closed pipe then fails with EPIPE
// and is reported. SIGXFSZ is ignored, so that a write past the file-size limit fails as a
// write (EFBIG) and is reported.
void installEndingSignalHandlers();

// The dialogue's handlers of the terminal: SIGTSTP gives the shell its terminal settings while
// the program is stopped (unless the caller ignores it), SIGWINCH notes the new width. Install
// them after the terminal settings are saved: the Ctrl-Z handler reads them.
void installTerminalSignalHandlers();

// The read end of the pipe each ending signal writes a byte to, so that a wait on input or
// output can wait on it too and wake at once; -1 before the handlers are installed.
int signalWakeDescriptor();

// Empties the wake pipe after a wait woke on it.
void drainSignalWake();

// Ends the process by `signalNumber` with the signal's default action, as if the handler had
// never been installed, so that the shell sees the death by that signal.
[[noreturn]] void dieBySignal(int signalNumber);

}  // namespace ballistics

#pragma once

#include <csignal>

namespace ballistics {

// The signal that is to end the program (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE) as its
// handler noted it; 0 while none has come. The handler does nothing else: the program acts on
// it at its next read, table row or step check, where it can still write out what it has.
inline volatile std::sig_atomic_t notedEndingSignal = 0;

// Thrown at the first check after an ending signal; carries the signal to die by.
struct SignalEnd {
    int signalNumber;
};

// Set once the program has begun to end by a noted signal, so that the final writes are not
// stopped again by the same signal. Only the program's own thread touches it.
inline bool endingBySignal = false;

[[noreturn, gnu::cold, gnu::noinline]] inline void throwSignalEnd() {
    endingBySignal = true;
    throw SignalEnd{static_cast<int>(notedEndingSignal)};
}

// Ends the program through SignalEnd when an ending signal has been noted.
inline void stopIfSignalled() {
    if (notedEndingSignal != 0 && !endingBySignal) throwSignalEnd();
}

}  // namespace ballistics

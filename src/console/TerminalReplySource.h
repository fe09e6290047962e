#pragma once

#include "console/Console.h"
#include "console/KeySource.h"
#include "console/LineEditor.h"
#include "console/TerminalEcho.h"

#include <string>

namespace ballistics {

// Reads reply lines key by key from a terminal, echoing each edit as it is typed. It keeps only
// what a terminal adds to the editing rules: the wait that tells a lone Esc from an arrow key,
// the redraw after Ctrl-Z, and the screen's real width.
class TerminalReplySource : public ReplySource {
public:
    // The lone-Esc wait comes from the ESCDELAY setting of the environment.
    explicit TerminalReplySource(KeySource& keys);
    std::optional<std::string> readLine(Console& console) override;

private:
    Edits nextEdits(Console& console);
    void actOnSignals(Console& console);

    KeySource& keys_;
    int escapeWaitMillis_;
    LineEditor editor_{EditingMode::terminal};
    TerminalEcho echo_;
};

// The lone-Esc wait in milliseconds from the ESCDELAY setting (`setting` may be null): a whole
// number from 0 to 10000, else 50.
int escapeWaitFrom(const char* setting);

// The note that the tables need 80 columns when the terminal on `fd` is narrower, else empty.
std::string narrowTerminalNote(int fd);

}  // namespace ballistics

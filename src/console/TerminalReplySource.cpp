#include "console/TerminalReplySource.h"

#include "console/SignalHandlers.h"

#include <cstdlib>

namespace ballistics {

namespace {

// Time within which the rest of an escape sequence follows its Esc, as curses waits by default.
constexpr int defaultEscapeWaitMillis = 50;
constexpr int longestEscapeWaitMillis = 10000;

}  // namespace

int escapeWaitFrom(const char* setting) {
    if (setting == nullptr || *setting == '\0') return defaultEscapeWaitMillis;
    int millis = 0;
    for (const char* digit = setting; *digit != '\0'; ++digit) {
        if (*digit < '0' || *digit > '9') return defaultEscapeWaitMillis;
        millis = millis * 10 + (*digit - '0');
        if (millis > longestEscapeWaitMillis) return defaultEscapeWaitMillis;
    }
    return millis;
}

std::string narrowTerminalNote(int fd) {
    const int columns = terminalColumns(fd);
    if (columns <= 0 || columns >= lineWidth) return "";
    return "this terminal is " + std::to_string(columns) + " columns wide; the tables need " +
           std::to_string(lineWidth);
}

TerminalReplySource::TerminalReplySource(KeySource& keys)
    : keys_(keys), escapeWaitMillis_(escapeWaitFrom(std::getenv("ESCDELAY"))) {}

void TerminalReplySource::actOnSignals(Console& console) {
    if (screenResized) {
        screenResized = 0;
        echo_.setScreenWidth(keys_.screenColumns());
    }
    if (continuedAfterStop) {
        continuedAfterStop = 0;
        echo_.redraw(console, editor_.reply());
    }
}

// The edits of the next key. After an Esc the next byte is awaited only for the lone-Esc wait;
// the end of the input within it ends the wait, and the next read finds the end again.
Edits TerminalReplySource::nextEdits(Console& console) {
    const bool afterEscape = editor_.awaitingEscapeIntroducer();
    for (;;) {
        actOnSignals(console);  // also those that cut an Esc wait short
        const int c = afterEscape ? keys_.readByteWithin(escapeWaitMillis_) : keys_.readByte();
        if (c == KeySource::interrupted) continue;
        if (c >= 0) return editor_.feed(static_cast<unsigned char>(c));
        return afterEscape ? editor_.escapeWaitOver() : editor_.endOfInput();
    }
}

std::optional<std::string> TerminalReplySource::readLine(Console& console) {
    // The question was drawn after any stop that came before it.
    continuedAfterStop = 0;
    echo_.setScreenWidth(keys_.screenColumns());
    echo_.startReply();
    for (;;) {
        console.flush();
        for (const Edit& edit : nextEdits(console)) {
            switch (edit.action) {
            case EditAction::insert: echo_.insert(console, edit.character); break;
            case EditAction::eraseOne:
            case EditAction::eraseAll: echo_.erase(console, edit.erased); break;
            case EditAction::lineEnd: return editor_.takeReply();
            case EditAction::endOfInput:
                if (editor_.reply().empty()) return std::nullopt;
                return editor_.takeReply();
            }
        }
    }
}

}  // namespace ballistics

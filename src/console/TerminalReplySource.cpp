#include "console/TerminalReplySource.h"

#include <utility>

namespace ballistics {

namespace {

constexpr int escape = 0x1b;
constexpr int endOfTransmission = 0x04;  // Ctrl-D
// Time within which the rest of an escape sequence follows its Esc.
constexpr int escapeSequenceMillis = 50;

}  // namespace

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

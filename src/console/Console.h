#pragma once

#include "base/Fatal.h"
#include "console/ReplySource.h"

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace ballistics {

inline constexpr int lineWidth = 80;

// The 80-column console: every visible output goes through these operations, which keep the
// column and apply the wrap rule.
class Console {
public:
    Console(std::ostream& out, ReplySource& in, bool outputIsTerminal);

    void printText(std::string_view text);
    void printNumber(double value);
    // The formatFixed text of the value, printed without building a string.
    void printFixed(double value, int intDigits, int decimals);
    // ASCII text that ends before the line's last column, printed as it stands (the wrap
    // rule's case of a text that fits); false, printing nothing, where it does not fit.
    bool printIfFits(std::string_view asciiText);
    void endLine();
    void tabTo(double column);
    void clearScreen();
    void bell();
    // One of the unit templates "###.# FT/LB", "###.# FT/SEC", "###.# LB-FT/SEC", "##.### INCH".
    void usingField(std::string_view templateText, double value);

    // Prints the prompt (if any) and the reply mark "? ", reads one line, ends it, and returns
    // the reply text. At end of input with nothing typed the program ends with status 0.
    std::string readReply();
    std::string readReply(std::string_view prompt);

    // The fatal error report, without a line end after the place number.
    void reportFatal(const FatalError& error);

    // Echo used by reply sources: characters written without a wrap test.
    void echoText(std::string_view text);
    // Terminal controls that take the cursor back over echoed characters and blank them,
    // leaving it at `column`; they take no columns of their own (console/TerminalEcho.h).
    void moveCursorBack(std::string_view controls, int column);
    // Starts a new line with the text of the question line up to its reply mark, for a screen
    // that was left to another program meanwhile; the reply so far is echoed after it.
    void repeatQuestionLine();

    int column() const { return column_; }
    // Writes out what has been collected. The output is collected and written when the
    // program waits for a reply or ends, so a session through a pipe costs a few writes.
    void flush();
    // On a terminal, shows at once what has been written, so that a long table run shows each
    // row as it comes; through a pipe the output waits until the program waits for a reply.
    void flushOnTerminal();
    // On a terminal, ends the line unless the cursor already stands at the start of one, so that
    // the shell's prompt starts on a line of its own; through a pipe the text stays as it is.
    void endLineOnTerminal();
    // A word for the user that would be wiped if it were shown before the first screen clear:
    // `say` runs once, right after that clear has reached the screen.
    void sayAfterFirstClear(std::function<void()> say);

private:
    std::string readReplyAfterMark();
    void startLine();
    void writeOut(std::string_view bytes);
    void writePending();
    void handOverPending();
    void echoCounted(std::string_view text, std::size_t characters);
    void printCounted(std::string_view text, std::size_t characters);

    std::ostream& out_;
    ReplySource& in_;
    bool outputIsTerminal_;
    std::string pending_;        // collected, not yet handed to the stream
    int column_ = 1;             // counted in characters
    std::string lineText_;       // written since the last line end, for the redraw
    std::string questionText_;   // the line up to the reply mark while a reply is read
    int questionColumn_ = 1;
    std::function<void()> sayAfterClear_;
};

}  // namespace ballistics

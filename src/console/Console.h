#pragma once

#include "console/Fatal.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace ballistics {

class Console;

// Where reply lines come from: a terminal read key by key, or a byte stream.
class ReplySource {
public:
    virtual ~ReplySource() = default;
    // Reads one reply line, applying the editing keys and echoing through `console` as the
    // screen shows it. Returns the raw line (before the reply text is extracted), or nothing when
    // the input has ended with nothing typed.
    virtual std::optional<std::string> readLine(Console& console) = 0;
};

inline constexpr int lineWidth = 80;
inline constexpr std::size_t replyCapacity = 255;

// The 80-column console: every visible output goes through these operations, which keep the
// column and apply the wrap rule.
class Console {
public:
    Console(std::ostream& out, ReplySource& in, bool outputIsTerminal);

    void printText(std::string_view text);
    void printNumber(double value);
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

    // Echo used by reply sources: characters written without a wrap test, and erasing of the
    // last echoed character on a terminal.
    void echoText(std::string_view text);
    void echoErase(std::size_t count);

    int column() const { return column_; }
    void flush();

private:
    std::string readReplyAfterMark();
    void writeChar(char c);

    std::ostream& out_;
    ReplySource& in_;
    bool outputIsTerminal_;
    int column_ = 1;
};

// The `printedNumber` form: sign position, up to 15 significant digits, trailing blank.
std::string printedNumber(double value);
// The same without the trailing blank.
std::string numberString(double value);
// Fixed-width report text: sign position, intDigits integer positions, point and decimals;
// a blank and asterisks when the value does not fit.
std::string formatFixed(double value, int intDigits, int decimals);
// The usingField text of a template, as it is printed.
std::string usingFieldText(std::string_view templateText, double value);

// Reply text of a raw reply line: leading blanks dropped, quoted or up to the first comma.
std::string extractReply(std::string_view line);
// Numeric value of a reply text; a value beyond the double range raises error 6.
double replyNumber(std::string_view text);

// The prompted-entry idiom: label, current value in brackets, a blank, the reply mark; an empty
// reply keeps the value. `shownDecimals` < 0 shows the value as it is. The text form tells
// whether a reply was typed, which some questions act on even when it equals the field.
bool promptWithDefault(Console& console, std::string_view label, std::string& field);
void promptWithDefault(Console& console, std::string_view label, double& field,
                       int shownDecimals = -1);
// The numeric question itself: label, "[", the shown value, "]", a blank, the reply mark; returns
// the reply text, for questions that check a reply before they take it.
std::string askWithShownValue(Console& console, std::string_view label, double shownValue);
// The value shown in the brackets: floor(value * 10^d + 0.5) / 10^d.
double shownRounding(double value, int decimals);

}  // namespace ballistics

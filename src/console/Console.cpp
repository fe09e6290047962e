#include "base/Fatal.h"
#include "console/FatalReport.h"
#include "console/FormatFixed.h"
#include "console/NumberText.h"
#include "console/Prompt.h"
#include "console/UsingField.h"
#include "console/Utf8.h"

#include <array>
#include <string>
#include <utility>

namespace ballistics {

Console::Console(std::ostream& out, ReplySource& in, bool outputIsTerminal)
    : out_(out), in_(in), outputIsTerminal_(outputIsTerminal) {}

// Text goes into the stream's buffer directly: the stream's own write builds a sentry for every
// piece, and a table row has dozens of them. Otherwise as that write: nothing more once the
// stream has failed; a short write, or a failure thrown by the buffer, marks the stream bad, and
// the failure goes on when the stream asks for exceptions on that. (The console's streams are
// tied to none and not unit-buffered, so the sentry's flushes have nothing to do.)
void Console::writeOut(std::string_view bytes) {
    if (!out_.good()) return;
    const auto count = static_cast<std::streamsize>(bytes.size());
    bool written = false;
    try {
        written = out_.rdbuf()->sputn(bytes.data(), count) == count;
    } catch (...) {
        const bool passOn = (out_.exceptions() & std::ios::badbit) != 0;
        try {
            out_.setstate(std::ios::badbit);
        } catch (const std::ios::failure&) {
            // The buffer's own failure is the one to pass on.
        }
        if (passOn) throw;
        return;
    }
    if (!written) out_.setstate(std::ios::badbit);
}

// A character written in the last column leaves the position at column 1 of the next line, so
// the text reads the same on a terminal of any width of 80 or more and through a pipe. Columns
// count characters, and a run is cut only between them.
void Console::echoText(std::string_view text) { echoCounted(text, characterCount(text)); }

// `characters` is the character count of `text`, which a text that ends before column 80 needs
// no second look for.
void Console::echoCounted(std::string_view text, std::size_t characters) {
    if (text.empty()) return;
    cursorAtRowStart_ = false;
    if (characters < static_cast<std::size_t>(lineWidth - column_ + 1)) {
        writeOut(text);
        lineText_.append(text);
        column_ += static_cast<int>(characters);
        return;
    }
    while (!text.empty()) {
        const auto room = static_cast<std::size_t>(lineWidth - column_ + 1);
        const CharacterSpan run = leadingCharacters(text, room);
        writeOut(text.substr(0, run.bytes));
        lineText_.append(text.substr(0, run.bytes));
        text.remove_prefix(run.bytes);
        column_ += static_cast<int>(run.characters);
        if (column_ > lineWidth) {
            writeOut("\n");
            lineText_.push_back('\n');
            column_ = 1;
        }
    }
}

void Console::echoErase(std::size_t characters) {
    for (std::size_t i = 0; i < characters; ++i) eraseOneCharacter();
    out_.flush();
}

// The cursor moves go by the screen's own rows, which are narrower than the console's lines on
// a terminal of fewer than 80 columns. A character written in the last column of a row leaves
// the cursor waiting there, so it is blanked in place rather than with a backspace.
void Console::eraseOneCharacter() {
    if (column_ == 1) {
        // The character to erase was the last of the line above, where the echo wrapped: up one
        // row, to the screen column of column 80, blank it and stay there.
        const int screenColumn = (lineWidth - 1) % screenWidth_ + 1;
        out_ << "\x1b[A\x1b[" << screenColumn << "G \x1b[" << screenColumn << 'G';
        column_ = lineWidth;
        cursorAtRowStart_ = screenColumn == 1;
        return;
    }
    const int erasedColumn = column_ - 1;
    if (erasedColumn % screenWidth_ == 0) {
        if (cursorAtRowStart_) out_ << "\x1b[A";
        out_ << "\x1b[" << screenWidth_ << "G \x1b[" << screenWidth_ << 'G';
        cursorAtRowStart_ = false;
    } else {
        out_ << "\b \b";
        cursorAtRowStart_ = erasedColumn > 1 && (erasedColumn - 1) % screenWidth_ == 0;
    }
    column_ = erasedColumn;
}

void Console::setScreenWidth(int columns) {
    if (columns > 0) screenWidth_ = columns;
}

void Console::redrawQuestionLine(std::string_view reply) {
    out_.put('\n');
    out_ << questionText_;
    lineText_ = questionText_;
    column_ = questionColumn_;
    cursorAtRowStart_ = false;
    echoText(reply);
    out_.flush();
}

void Console::printText(std::string_view text) { printCounted(text, characterCount(text)); }

void Console::printCounted(std::string_view text, std::size_t length) {
    if (length <= static_cast<std::size_t>(lineWidth) &&
        static_cast<std::size_t>(column_) + length - 1 > static_cast<std::size_t>(lineWidth))
        endLine();
    echoCounted(text, length);
}

void Console::printFixed(double value, int intDigits, int decimals) {
    std::array<char, 32> field;
    const auto width = static_cast<std::size_t>(fixedFieldWidth(intDigits, decimals));
    if (width > field.size()) {
        printText(formatFixed(value, intDigits, decimals));
        return;
    }
    writeFixed(value, intDigits, decimals, field.data());
    printCounted(std::string_view(field.data(), width), width);  // ASCII: a byte a character
}

void Console::printNumber(double value) { printText(printedNumber(value)); }

void Console::endLine() {
    writeOut("\n");
    startLine();
}

void Console::startLine() {
    column_ = 1;
    cursorAtRowStart_ = false;
    lineText_.clear();
}

void Console::tabTo(double column) {
    int target = 1;
    if (column >= 1 && column <= 256) {
        const auto whole = static_cast<int>(column);
        target = (whole - 1) % lineWidth + 1;
    }
    if (target < column_) endLine();
    // The target is never past column 80, so the blanks never wrap.
    if (column_ < target) echoText(std::string(static_cast<std::size_t>(target - column_), ' '));
}

void Console::clearScreen() {
    out_ << (outputIsTerminal_ ? "\x1b[H\x1b[2J" : "\f");
    startLine();
    if (sayAfterClear_) {
        out_.flush();
        std::exchange(sayAfterClear_, nullptr)();
    }
}

void Console::sayAfterFirstClear(std::function<void()> say) { sayAfterClear_ = std::move(say); }

void Console::bell() {
    if (outputIsTerminal_) out_.put('\a');
}

void Console::usingField(std::string_view templateText, double value) {
    printText(usingFieldText(templateText, value));
}

std::string Console::readReply() { return readReplyAfterMark(); }

std::string Console::readReply(std::string_view prompt) {
    echoText(prompt);
    return readReplyAfterMark();
}

std::string Console::readReplyAfterMark() {
    echoText("? ");
    questionText_ = lineText_;
    questionColumn_ = column_;
    if (!in_.inputBuffered()) out_.flush();
    std::optional<std::string> line = in_.readLine(*this);
    endLine();
    if (!line) {
        out_.flush();
        throw ProgramEnd{0};
    }
    return extractReply(*line);
}

void Console::reportFatal(const FatalError& error) {
    endLine();
    printText(fatalReportText(error));
    out_.flush();
}

void Console::flush() {
    // A failure or a signal that came through a write has left the stream's error state set;
    // it has been dealt with by the time the program flushes again, and the stream would
    // otherwise refuse to write out what it still holds.
    out_.clear();
    out_.flush();
}

void Console::flushOnTerminal() {
    if (outputIsTerminal_) out_.flush();
}

void Console::endLineOnTerminal() {
    if (outputIsTerminal_ && column_ != 1) endLine();
}

}  // namespace ballistics

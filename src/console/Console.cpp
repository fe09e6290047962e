#include "base/Fatal.h"
#include "console/NumberText.h"
#include "console/Prompt.h"
#include "console/UsingField.h"

#include <string>

namespace ballistics {

Console::Console(std::ostream& out, ReplySource& in, bool outputIsTerminal)
    : out_(out), in_(in), outputIsTerminal_(outputIsTerminal) {}

// A character written in the last column leaves the position at column 1 of the next line, so
// the text reads the same on a terminal of any width of 80 or more and through a pipe.
void Console::writeChar(char c) {
    out_.put(c);
    if (column_ >= lineWidth) {
        out_.put('\n');
        column_ = 1;
    } else {
        ++column_;
    }
}

void Console::echoText(std::string_view text) {
    // Written in runs up to the last column rather than character by character.
    while (!text.empty()) {
        const std::size_t room = static_cast<std::size_t>(lineWidth - column_);
        if (text.size() <= room) {
            out_.write(text.data(), static_cast<std::streamsize>(text.size()));
            column_ += static_cast<int>(text.size());
            return;
        }
        out_.write(text.data(), static_cast<std::streamsize>(room));
        column_ += static_cast<int>(room);
        writeChar(text[room]);
        text.remove_prefix(room + 1);
    }
}

void Console::echoErase(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (column_ > 1) {
            out_ << "\b \b";
            --column_;
        } else {
            // The character to erase was the last of the line above, where the echo wrapped:
            // up one line, blank column 80, and stay there.
            out_ << "\x1b[A\x1b[80G \x1b[80G";
            column_ = lineWidth;
        }
    }
    out_.flush();
}

void Console::printText(std::string_view text) {
    const auto length = static_cast<int>(text.size());
    if (column_ + length - 1 > lineWidth && length <= lineWidth) endLine();
    echoText(text);
}

void Console::printNumber(double value) { printText(printedNumber(value)); }

void Console::endLine() {
    out_.put('\n');
    column_ = 1;
}

void Console::tabTo(double column) {
    int target = 1;
    if (column >= 1 && column <= 256) {
        const auto whole = static_cast<int>(column);
        target = (whole - 1) % lineWidth + 1;
    }
    if (target < column_) endLine();
    while (column_ < target) writeChar(' ');
}

void Console::clearScreen() {
    out_ << (outputIsTerminal_ ? "\x1b[H\x1b[2J" : "\f");
    column_ = 1;
}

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
    out_.flush();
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
    printText("Error" + numberString(error.code) + " at pgm-ctr: " + std::to_string(error.place));
    out_.flush();
}

void Console::flush() { out_.flush(); }

void Console::flushOnTerminal() {
    if (outputIsTerminal_) out_.flush();
}

void Console::endLineOnTerminal() {
    if (outputIsTerminal_ && column_ != 1) endLine();
}

}  // namespace ballistics

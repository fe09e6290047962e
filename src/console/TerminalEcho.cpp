#include "console/TerminalEcho.h"

#include <string>

namespace ballistics {

namespace {

// The cursor to `column` of its row, a blank there, and the cursor back onto it.
std::string blankInPlace(int column) {
    const std::string toColumn = "\x1b[" + std::to_string(column) + "G";
    return toColumn + " " + toColumn;
}

constexpr std::string_view cursorUp = "\x1b[A";

}  // namespace

void TerminalEcho::setScreenWidth(int columns) {
    if (columns > 0) screenWidth_ = columns;
}

void TerminalEcho::insert(Console& console, std::string_view character) {
    console.echoText(character);
    cursorAtRowStart_ = false;
}

void TerminalEcho::erase(Console& console, std::size_t characters) {
    for (std::size_t i = 0; i < characters; ++i) eraseOneCharacter(console);
}

// The cursor moves go by the screen's own rows. A character written in the last column of a row
// leaves the cursor waiting there, so it is blanked in place rather than with a backspace.
void TerminalEcho::eraseOneCharacter(Console& console) {
    const int column = console.column();
    if (column == 1) {
        // The character to erase was the last of the line above, where the echo wrapped: up one
        // row, to the screen column of column 80, blank it and stay there.
        const int screenColumn = (lineWidth - 1) % screenWidth_ + 1;
        console.moveCursorBack(std::string(cursorUp) + blankInPlace(screenColumn), lineWidth);
        cursorAtRowStart_ = screenColumn == 1;
        return;
    }
    const int erasedColumn = column - 1;
    if (erasedColumn % screenWidth_ == 0) {
        const std::string up(cursorAtRowStart_ ? cursorUp : "");
        console.moveCursorBack(up + blankInPlace(screenWidth_), erasedColumn);
        cursorAtRowStart_ = false;
    } else {
        console.moveCursorBack("\b \b", erasedColumn);
        cursorAtRowStart_ = erasedColumn > 1 && (erasedColumn - 1) % screenWidth_ == 0;
    }
}

void TerminalEcho::redraw(Console& console, std::string_view reply) {
    console.repeatQuestionLine();
    console.echoText(reply);
    cursorAtRowStart_ = false;
    console.flush();
}

}  // namespace ballistics

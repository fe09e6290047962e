#pragma once

#include "console/Console.h"

#include <cstddef>
#include <string_view>

namespace ballistics {

// How the edits of a reply line are drawn on a terminal: the echo of a typed character, the
// erase of the last ones by cursor moves and blanks, and the question line drawn again. The
// console keeps the columns and the wrap rule; this keeps the screen's own rows, which are
// narrower than the console's lines on a terminal of fewer than 80 columns.
class TerminalEcho {
public:
    // The terminal's real width, which the erase follows where the screen wraps a line before
    // column 80.
    void setScreenWidth(int columns);
    // A reply line starts: the cursor stands right after the question's reply mark.
    void startReply() { cursorAtRowStart_ = false; }

    void insert(Console& console, std::string_view character);
    void erase(Console& console, std::size_t characters);
    // Draws the question line again on a new line, then `reply`, for a screen that was left to
    // another program meanwhile, and shows it at once.
    void redraw(Console& console, std::string_view reply);

private:
    void eraseOneCharacter(Console& console);

    int screenWidth_ = lineWidth;
    // After an erase at the start of a screen row that continues a wider line, the cursor
    // stands there rather than waiting at the end of the row above.
    bool cursorAtRowStart_ = false;
};

}  // namespace ballistics

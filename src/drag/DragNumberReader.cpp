#include "base/Fatal.h"
#include "drag/DragNumberReader.h"

#include "base/Place.h"
#include "console/ReplyNumber.h"

#include <string>

namespace ballistics {

namespace {

constexpr int endOfFile = std::char_traits<char>::eof();
constexpr int ctrlZ = 26;

// Like a reply, a number keeps at most this many characters; the rest of it is read and
// dropped, so an endless run of digits cannot grow without bound.
constexpr std::size_t maxNumberChars = 255;

bool isBlankOrTab(int c) { return c == ' ' || c == '\t'; }

bool endsNumber(int c) {
    return c == endOfFile || c == ctrlZ || c == ',' || c == ' ' || c == '\t' || c == '\r' ||
           c == '\n';
}

}  // namespace

int DragNumberReader::peek() { return bytes_.sgetc(); }

void DragNumberReader::advance() { bytes_.sbumpc(); }

double DragNumberReader::next() {
    while (isBlankOrTab(peek())) advance();
    if (peek() == endOfFile || peek() == ctrlZ) {
        raiseFatal(errReadPastEnd, Place::tableFileEnd);
    }
    std::string text;
    for (int c = peek(); !endsNumber(c); c = peek()) {
        if (text.size() < maxNumberChars) text.push_back(static_cast<char>(c));
        advance();
    }
    // A Ctrl-Z stays in place, so the next number meets it and fails like the end of the file.
    if (peek() != endOfFile && peek() != ctrlZ) skipSeparator();
    // A number beyond the double range is reported at the file, not at a typed reply.
    try {
        return replyNumber(text);
    } catch (const FatalError& error) {
        raiseFatal(error.code, Place::tableNumberRange);
    }
}

// Blanks may stand around a comma and before a line end; one comma or one line end is taken
// with them. A second comma or line end in a row is an empty number, which reads as 0.
void DragNumberReader::skipSeparator() {
    while (isBlankOrTab(peek())) advance();
    const int c = peek();
    if (c == ',' || c == '\n') {
        advance();
    } else if (c == '\r') {
        advance();
        if (peek() == '\n') advance();
    }
}

}  // namespace ballistics

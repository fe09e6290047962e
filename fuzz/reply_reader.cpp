// The reply reader over an arbitrary byte stream, as through a pipe: question after question
// until the input ends. Every read consumes input, so the dialogue cannot hang; every reply line
// keeps the 255-character cap and holds no line end or editing byte; the reply text is taken
// from its line; the output, echoes included, never has a line wider than 80 columns; and the
// end of input ends the program with status 0 only once the bytes are used up.

#include "FuzzSupport.h"
#include "base/Fatal.h"
#include "console/Prompt.h"
#include "console/StreamReplySource.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using namespace ballistics;

// Labels of several lengths put the reply mark and the echo near and past the last column.
constexpr std::array<std::string_view, 6> labels{
    "",
    "ENTER CHOICE ",
    "BALLISTIC COEFFICIENT = [ .4 ] ",
    "A LABEL THAT LEAVES THE REPLY MARK JUST BEFORE THE LAST COLUMN OF THE LINE ...",
    "A LABEL EXACTLY AS WIDE AS THE LINE, SO THAT THE REPLY MARK BEGINS A NEW ONE ...",
    "A LABEL ONE CHARACTER WIDER THAN THE LINE, WHICH THE WRAP RULE CANNOT MOVE DOWN ."};

bool holdsLineEndOrEditingByte(std::string_view line) {
    return line.find_first_of("\n\r\x08\x7f\x1b") != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream output;
    StreamReplySource stream(input);
    reliability::RecordingReplySource replies(stream);
    Console console(output, replies, false);

    std::size_t questions = 0;
    bool ended = false;
    try {
        for (;; ++questions) {
            if (questions > size) std::abort();  // a read that consumed nothing
            const std::string_view label = labels[questions % labels.size()];
            console.printText(label);
            const std::string reply =
                questions % 2 == 0 ? console.readReply() : console.readReply("ENTER CHOICE ");
            const std::string& line = replies.lines().back();
            if (line.size() > replyCapacity || holdsLineEndOrEditingByte(line)) std::abort();
            if (reply != extractReply(line) || line.find(reply) == std::string::npos) std::abort();
            if (console.column() != 1) std::abort();
        }
    } catch (const ProgramEnd& end) {
        ended = end.status == 0;
    }
    if (!ended || !replies.reachedEnd()) std::abort();
    if (input.peek() != std::char_traits<char>::eof()) std::abort();
    if (reliability::widestLine(output.str()) > static_cast<std::size_t>(lineWidth)) std::abort();
    return 0;
}

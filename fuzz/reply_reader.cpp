// The reply reader over an arbitrary byte stream, as through a pipe: question after question
// until the input ends. Every read consumes input, so the dialogue cannot hang; every reply line
// keeps the 255-character cap and holds no control byte; the reply text is taken from its line;
// the output, echoes included, never has a line wider than 80 columns; and the end of input
// ends the program with status 0 only once the bytes are used up.
//
// The same bytes then go to the line editor as keys of a terminal and of a pipe (on the
// terminal a NUL right after an Esc stands for the Esc wait running out). In both, what the
// edits would show is exactly the reply stored, and both give the same edits for bytes that hold
// neither Ctrl-D nor NUL, the two keys where they differ.

#include "SessionRules.h"
#include "base/Fatal.h"
#include "console/LineEditor.h"
#include "console/ReplyText.h"
#include "console/StreamReplySource.h"
#include "console/Utf8.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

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

bool holdsControlByte(std::string_view line) {
    for (char c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    return false;
}

// The characters the edits put on a screen, one per entry, and the same as one text, kept as the
// edits come so that a check after every byte costs no more than the byte.
struct EditedLine {
    std::vector<std::string> shown;
    std::string shownText;
    std::vector<std::string> record;  // every edit, for comparing two sources

    void apply(const Edits& edits, LineEditor& editor) {
        for (const Edit& edit : edits) {
            switch (edit.action) {
            case EditAction::insert:
                if (characterCount(edit.character) != 1) std::abort();
                shown.push_back(edit.character);
                shownText += edit.character;
                break;
            case EditAction::eraseOne:
            case EditAction::eraseAll:
                if (edit.erased == 0 || edit.erased > shown.size()) std::abort();
                if (edit.action == EditAction::eraseOne && edit.erased != 1) std::abort();
                if (edit.action == EditAction::eraseAll && edit.erased != shown.size()) std::abort();
                for (std::size_t i = 0; i < edit.erased; ++i) {
                    shownText.resize(shownText.size() - shown.back().size());
                    shown.pop_back();
                }
                break;
            case EditAction::lineEnd:
            case EditAction::endOfInput: break;
            }
            record.push_back(std::to_string(static_cast<int>(edit.action)) + edit.character +
                                  std::to_string(edit.erased));
            // The line ends with the last edit of its byte.
            if (edit.action == EditAction::lineEnd || edit.action == EditAction::endOfInput) {
                checkShownIsStored(editor);
                editor.takeReply();
                shown.clear();
                shownText.clear();
            }
        }
        checkShownIsStored(editor);
    }

    void checkShownIsStored(const LineEditor& editor) const {
        if (shownText != editor.reply() || shown.size() != editor.characters()) std::abort();
        if (editor.characters() > replyCapacity || holdsControlByte(editor.reply())) std::abort();
    }
};

EditedLine editAsKeys(EditingMode mode, std::string_view bytes) {
    LineEditor editor(mode);
    EditedLine line;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (mode == EditingMode::terminal && byte == 0 && editor.awaitingEscapeIntroducer())
            line.apply(editor.escapeWaitOver(), editor);
        else
            line.apply(editor.feed(byte), editor);
    }
    line.apply(editor.endOfInput(), editor);
    return line;
}

void checkLineEditor(std::string_view bytes) {
    const EditedLine terminal = editAsKeys(EditingMode::terminal, bytes);
    const EditedLine pipe = editAsKeys(EditingMode::pipe, bytes);
    if (bytes.find_first_of(std::string_view("\x04\0", 2)) == std::string_view::npos &&
        terminal.record != pipe.record)
        std::abort();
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
            if (characterCount(line) > replyCapacity || holdsControlByte(line)) std::abort();
            if (reply != extractReply(line) || line.find(reply) == std::string::npos) std::abort();
            if (console.column() != 1) std::abort();
        }
    } catch (const ProgramEnd& end) {
        ended = end.status == 0;
    }
    if (!ended || !replies.reachedEnd()) std::abort();
    if (input.peek() != std::char_traits<char>::eof()) std::abort();
    if (reliability::widestLine(output.str()) > static_cast<std::size_t>(lineWidth)) std::abort();
    checkLineEditor(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}

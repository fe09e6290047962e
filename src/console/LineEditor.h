#pragma once

#include <array>
#include <utility>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ballistics {

// Where the keys come from. A terminal has Ctrl-D for the end of input and times a lone Esc;
// through a pipe an ESC followed by anything but "[" or "O" is a lone Esc.
enum class EditingMode { terminal, pipe };

enum class EditAction { insert, eraseOne, eraseAll, lineEnd, endOfInput };

// One thing a byte does to the reply line.
struct Edit {
    EditAction action = EditAction::insert;
    std::string character;   // insert: the bytes of the character (a blank for a Tab)
    std::size_t erased = 0;  // eraseOne, eraseAll: how many characters went
};

// The edits of one byte, in order: a byte that breaks a cut-off character first gives the bytes
// before it as characters of their own. Empty when the byte does nothing.
class Edits {
public:
    void add(Edit edit) { edits_.at(count_++) = std::move(edit); }
    const Edit* begin() const { return edits_.data(); }
    const Edit* end() const { return edits_.data() + count_; }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const Edit& operator[](std::size_t i) const { return edits_[i]; }

private:
    // Three bytes of a cut-off character and the byte that cut it off.
    std::array<Edit, 4> edits_{};
    std::size_t count_ = 0;
};

// The editing keys of a reply line, fed one byte at a time; it holds the reply typed so far and
// prints nothing, so a terminal and a pipe apply the same rules and the rules are tested alone.
class LineEditor {
public:
    explicit LineEditor(EditingMode mode) : mode_(mode) {}

    Edits feed(unsigned char byte);
    // The input has ended: what is pending is taken as typed, then the input ends.
    Edits endOfInput();
    // A terminal's wait after an Esc passed with nothing typed: it was a lone Esc.
    Edits escapeWaitOver();
    // An Esc came and the byte after it decides what it was.
    bool awaitingEscapeIntroducer() const { return state_ == State::afterEscape; }

    const std::string& reply() const { return reply_; }
    std::size_t characters() const { return characterBytes_.size(); }
    // The finished line, leaving the editor empty for the next one.
    std::string takeReply();

private:
    enum class State { plain, afterEscape, inEscapeSequence };

    void take(unsigned char byte, Edits& edits);
    void takeControl(unsigned char byte, Edits& edits);
    void takeInEscapeSequence(unsigned char byte, Edits& edits);
    void flushCutOffCharacter(Edits& edits);
    void insert(std::string_view character, Edits& edits);
    void eraseOne(Edits& edits);
    void eraseAll(Edits& edits);

    EditingMode mode_;
    State state_ = State::plain;
    bool sequenceHasParameters_ = false;  // an Esc sequence with parameters is not the Left arrow
    bool afterCarriageReturn_ = false;    // an LF right after a CR belongs to its line end
    std::string pending_;                 // the first bytes of a character not yet complete
    std::string reply_;
    std::vector<unsigned char> characterBytes_;  // the byte length of each reply character
};

}  // namespace ballistics

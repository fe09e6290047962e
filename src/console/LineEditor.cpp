#include "console/LineEditor.h"

#include "console/ReplySource.h"
#include "console/Utf8.h"

#include <utility>

namespace ballistics {

namespace {

constexpr unsigned char endOfTransmission = 0x04;  // Ctrl-D
constexpr unsigned char backspace = 0x08;
constexpr unsigned char tab = 0x09;
constexpr unsigned char killLine = 0x15;  // Ctrl-U
constexpr unsigned char escape = 0x1b;
constexpr unsigned char deleteKey = 0x7f;

// The bytes of an escape sequence after its "[" or "O": parameters and intermediates, then the
// final byte that ends it.
bool isParameterByte(unsigned char byte) { return byte >= 0x20 && byte <= 0x3f; }
bool isFinalByte(unsigned char byte) { return byte >= 0x40 && byte <= 0x7e; }

}  // namespace

Edits LineEditor::feed(unsigned char byte) {
    Edits edits;
    const bool lineFeedOfCrLf = afterCarriageReturn_ && byte == '\n';
    afterCarriageReturn_ = false;
    if (!lineFeedOfCrLf) take(byte, edits);
    return edits;
}

Edits LineEditor::endOfInput() {
    Edits edits;
    flushCutOffCharacter(edits);
    if (state_ == State::afterEscape) eraseAll(edits);
    state_ = State::plain;
    afterCarriageReturn_ = false;
    edits.add(Edit{EditAction::endOfInput, {}, 0});
    return edits;
}

Edits LineEditor::escapeWaitOver() {
    Edits edits;
    if (state_ == State::afterEscape) {
        state_ = State::plain;
        eraseAll(edits);
    }
    return edits;
}

std::string LineEditor::takeReply() {
    characterBytes_.clear();
    return std::exchange(reply_, std::string());
}

void LineEditor::take(unsigned char byte, Edits& edits) {
    if (!pending_.empty()) {
        const auto lead = static_cast<unsigned char>(pending_[0]);
        if (continuesSequence(lead, pending_.size(), byte)) {
            pending_.push_back(static_cast<char>(byte));
            if (pending_.size() == sequenceLength(lead)) {
                insert(pending_, edits);
                pending_.clear();
            }
            return;
        }
        // The byte that broke the sequence is read afresh below.
        flushCutOffCharacter(edits);
    }
    if (state_ == State::afterEscape) {
        if (byte == '[' || byte == 'O') {
            state_ = State::inEscapeSequence;
            sequenceHasParameters_ = false;
            return;
        }
        // A lone Esc; the byte after it is a key of its own.
        state_ = State::plain;
        eraseAll(edits);
    } else if (state_ == State::inEscapeSequence) {
        if (isParameterByte(byte) || isFinalByte(byte)) {
            takeInEscapeSequence(byte, edits);
            return;
        }
        // Not part of a sequence: it ends the sequence and is taken as itself.
        state_ = State::plain;
    }
    if (byte < 0x20 || byte == deleteKey) {
        takeControl(byte, edits);
    } else if (sequenceLength(byte) <= 1) {
        // ASCII, or a byte that begins no sequence and so is a character of its own.
        insert(std::string_view(reinterpret_cast<const char*>(&byte), 1), edits);
    } else {
        pending_.push_back(static_cast<char>(byte));
    }
}

void LineEditor::takeInEscapeSequence(unsigned char byte, Edits& edits) {
    if (isParameterByte(byte)) {
        sequenceHasParameters_ = true;
        return;
    }
    state_ = State::plain;
    // The Left arrow erases like Backspace; every other key that sends a sequence does nothing.
    if (byte == 'D' && !sequenceHasParameters_) eraseOne(edits);
}

void LineEditor::takeControl(unsigned char byte, Edits& edits) {
    switch (byte) {
    case '\r':
        afterCarriageReturn_ = true;
        edits.add(Edit{EditAction::lineEnd, {}, 0});
        return;
    case '\n': edits.add(Edit{EditAction::lineEnd, {}, 0}); return;
    case backspace:
    case deleteKey: eraseOne(edits); return;
    case escape: state_ = State::afterEscape; return;
    case killLine: eraseAll(edits); return;
    // A tab stop would later expand where the reply is printed again; one blank keeps the
    // columns of the screen and of the stored reply the same.
    case tab: insert(" ", edits); return;
    case endOfTransmission:
        if (mode_ == EditingMode::terminal && reply_.empty())
            edits.add(Edit{EditAction::endOfInput, {}, 0});
        return;
    default:
        // Other control keys give no visible character; stored, they could switch a
        // terminal's character set when the reply is printed.
        return;
    }
}

void LineEditor::flushCutOffCharacter(Edits& edits) {
    for (char byte : pending_) insert(std::string_view(&byte, 1), edits);
    pending_.clear();
}

void LineEditor::insert(std::string_view character, Edits& edits) {
    if (characters() >= replyCapacity) return;  // a full buffer ignores further characters
    reply_.append(character);
    characterBytes_.push_back(static_cast<unsigned char>(character.size()));
    edits.add(Edit{EditAction::insert, std::string(character), 0});
}

void LineEditor::eraseOne(Edits& edits) {
    if (characterBytes_.empty()) return;
    reply_.resize(reply_.size() - characterBytes_.back());
    characterBytes_.pop_back();
    edits.add(Edit{EditAction::eraseOne, {}, 1});
}

void LineEditor::eraseAll(Edits& edits) {
    if (characterBytes_.empty()) return;
    edits.add(Edit{EditAction::eraseAll, {}, characterBytes_.size()});
    reply_.clear();
    characterBytes_.clear();
}

}  // namespace ballistics

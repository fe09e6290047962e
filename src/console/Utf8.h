#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ballistics {

// What one character of text is: a well-formed UTF-8 sequence (no overlong form, no surrogate,
// nothing above U+10FFFF), or else a single byte of its own. The line editor and the console's
// column count read text by this one rule, so the screen and the stored reply agree.

// How many bytes a sequence that begins with `lead` has (1 to 4), or 0 when `lead` begins none.
std::size_t sequenceLength(unsigned char lead);

// Whether `byte` may stand at `position` (1 to 3) of a sequence that begins with `lead`.
bool continuesSequence(unsigned char lead, std::size_t position, unsigned char byte);

// The bytes of the first character of `text` (0 for an empty text).
std::size_t firstCharacterBytes(std::string_view text);

// The number of characters of `text`.
std::size_t characterCount(std::string_view text);

struct CharacterSpan {
    std::size_t bytes = 0;
    std::size_t characters = 0;
};

// The first `characters` characters of `text`, or all of it when it has fewer.
CharacterSpan leadingCharacters(std::string_view text, std::size_t characters);

// A text from outside (a command line, a file) as a reply would take it: control characters
// dropped, a Tab as one blank, characters kept whole, at most `maxCharacters` of them.
std::string typedText(std::string_view text, std::size_t maxCharacters);

}  // namespace ballistics

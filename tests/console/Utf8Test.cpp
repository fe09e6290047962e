#include "console/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ballistics {
namespace {

// Character by character, by the one-character rule alone.
CharacterSpan spanOneByOne(std::string_view text, std::size_t characters) {
    CharacterSpan span;
    while (span.characters < characters && span.bytes < text.size()) {
        span.bytes += firstCharacterBytes(text.substr(span.bytes));
        ++span.characters;
    }
    return span;
}

// ASCII runs of every length around the eight-byte reads, with a multi-byte character, a broken
// sequence or a lone high byte after them, and every limit up to past the end.
TEST(Utf8, LeadingCharactersCountsAsOneCharacterAtATimeWould) {
    const std::vector<std::string> tails{"", "\u00e9", "\u20ac x", "\xe2\x82", "\xff", "\x80z",
                                         "\U0001F600", "ab\u00e9cd"};
    for (std::size_t asciiLength = 0; asciiLength <= 19; ++asciiLength)
        for (const std::string& tail : tails) {
            std::string text;
            for (std::size_t i = 0; i < asciiLength; ++i) text.push_back(static_cast<char>('!' + i));
            text += tail;
            for (std::size_t limit = 0; limit <= text.size() + 1; ++limit) {
                const CharacterSpan expected = spanOneByOne(text, limit);
                const CharacterSpan span = leadingCharacters(text, limit);
                EXPECT_EQ(span.bytes, expected.bytes) << asciiLength << " + " << tail << ", " << limit;
                EXPECT_EQ(span.characters, expected.characters)
                    << asciiLength << " + " << tail << ", " << limit;
            }
            EXPECT_EQ(characterCount(text), spanOneByOne(text, text.size()).characters) << text;
        }
}

}  // namespace
}  // namespace ballistics

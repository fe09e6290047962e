#include "console/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace ballistics {

std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead < 0xc2) return 0;  // a continuation byte, or the lead of an overlong pair
    if (lead < 0xe0) return 2;
    if (lead < 0xf0) return 3;
    if (lead < 0xf5) return 4;
    return 0;  // beyond U+10FFFF
}

bool continuesSequence(unsigned char lead, std::size_t position, unsigned char byte) {
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    // The second byte alone rules out overlong forms, surrogates and values above U+10FFFF.
    if (position == 1) {
        if (lead == 0xe0) low = 0xa0;
        if (lead == 0xed) high = 0x9f;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    }
    return byte >= low && byte <= high;
}

std::size_t firstCharacterBytes(std::string_view text) {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = sequenceLength(lead);
    if (length <= 1) return 1;
    for (std::size_t position = 1; position < length; ++position) {
        if (position >= text.size() ||
            !continuesSequence(lead, position, static_cast<unsigned char>(text[position])))
            return 1;  // cut off or broken: the lead is a character of its own
    }
    return length;
}

namespace {

// How many of the first `limit` bytes of `text` are ASCII before the first that is not, read
// eight at a time: the console's own texts are all ASCII, one character to a byte.
std::size_t asciiBytes(std::string_view text, std::size_t limit) {
    constexpr std::uint64_t highBits = 0x8080808080808080u;
    std::size_t bytes = 0;
    for (std::uint64_t word = 0; bytes + sizeof word <= limit; bytes += sizeof word) {
        std::memcpy(&word, text.data() + bytes, sizeof word);
        if ((word & highBits) != 0) break;
    }
    while (bytes < limit && static_cast<unsigned char>(text[bytes]) < 0x80) ++bytes;
    return bytes;
}

}  // namespace

CharacterSpan leadingCharacters(std::string_view text, std::size_t characters) {
    CharacterSpan span;
    span.bytes = asciiBytes(text, std::min(text.size(), characters));
    span.characters = span.bytes;
    while (span.characters < characters && span.bytes < text.size()) {
        const auto byte = static_cast<unsigned char>(text[span.bytes]);
        span.bytes += byte < 0x80 ? 1 : firstCharacterBytes(text.substr(span.bytes));
        ++span.characters;
    }
    return span;
}

std::size_t characterCount(std::string_view text) {
    return leadingCharacters(text, text.size()).characters;
}

std::string typedText(std::string_view text, std::size_t maxCharacters) {
    std::string kept;
    std::size_t characters = 0;
    while (!text.empty() && characters < maxCharacters) {
        const std::size_t bytes = firstCharacterBytes(text);
        const auto lead = static_cast<unsigned char>(text.front());
        if (bytes > 1 || (lead >= 0x20 && lead != 0x7f)) {
            kept.append(text.substr(0, bytes));
            ++characters;
        } else if (lead == '\t') {
            kept += ' ';
            ++characters;
        }
        text.remove_prefix(bytes);
    }
    return kept;
}

}  // namespace ballistics

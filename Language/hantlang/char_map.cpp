/*
 * Converts UTF-8 text between simplified and traditional Chinese, one character at a time. MapText
 * decodes the front character, looks it up in the pair table for the target script and appends the
 * result re-encoded. Bytes that don't decode pass through unchanged, so malformed input is kept
 * rather than rejected.
 */
#include "char_map.h"

#include <algorithm>

namespace hantlang {
namespace {

// The code point of the whole UTF-8 character at the front of `text` and its
// length in bytes; length 0 when the front is no whole, shortest-form
// character.
struct Decoded {
    char32_t code = 0;
    size_t length = 0;
};

// Needs non-empty text, since the lead byte is read at once. E4 B8 AD gives 4, then 0x38 and 0x2D
// shifted in: 0x4E2D.
Decoded DecodeFront(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    char32_t code = 0;
    char32_t smallest = 0;
    if (lead < 0x80) return {lead, 1};
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, smallest = 0x10000;
    } else {
        return {};
    }
    if (text.size() < length) return {};
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return {};
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // Refuses overlong forms (C0 80 gives 0, below 0x80), surrogates and values past Unicode's
    // end.
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
    return {code, length};
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

char32_t MapCharacter(char32_t c, Script to) {
    // The table keys are 16 bits wide; without this, the cast below would turn 0x20000 into 0.
    if (c > 0xFFFF) return c;
    const std::span<const CharPair> pairs =
        to == Script::Traditional ? SimplifiedToTraditionalPairs() : TraditionalToSimplifiedPairs();
    // The binary search relies on both tables being sorted by `from`.
    const auto found = std::lower_bound(pairs.begin(), pairs.end(), static_cast<char16_t>(c),
                                        [](const CharPair& pair, char16_t key) { return pair.from < key; });
    // lower_bound may stop at a larger key, so equality is checked; unlisted characters map to
    // themselves.
    return found != pairs.end() && found->from == c ? found->to : c;
}

std::string MapText(std::string_view utf8, Script to, size_t maxCharacters) {
    std::string out;
    out.reserve(utf8.size());
    // Text past maxCharacters is dropped, not copied unmapped.
    for (size_t characters = 0; !utf8.empty() && characters < maxCharacters; ++characters) {
        const Decoded front = DecodeFront(utf8);
        // Each undecodable byte counts as one character: a cut-off E4 B8 uses up two.
        if (front.length == 0) {
            out += utf8.front();
            utf8.remove_prefix(1);
            continue;
        }
        AppendUtf8(out, MapCharacter(front.code, to));
        utf8.remove_prefix(front.length);
    }
    return out;
}

}  // namespace hantlang

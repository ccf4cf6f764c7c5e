#pragma once
// Simplified and Traditional Chinese, one character for one character, by the
// character tables of OpenCC (never its phrase tables): a character with
// several forms in the other script takes the table's first choice, and one
// that the table does not list stays as it is. Both directions map within the
// Basic Multilingual Plane only, as the instruments' code page does: no
// character that code page 936 holds becomes one that it cannot hold.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace hantlang {

enum class Script { Traditional, Simplified };

// One row of a character table: a character and its first choice in the other
// script (the two differ).
struct CharPair {
    char16_t from;
    char16_t to;
};

// The tables, sorted by `from`; generated at build time from OpenCC's
// STCharacters and TSCharacters dictionaries.
std::span<const CharPair> SimplifiedToTraditionalPairs();
std::span<const CharPair> TraditionalToSimplifiedPairs();

// The character in the given script.
char32_t MapCharacter(char32_t c, Script to);

// The first `maxCharacters` characters of UTF-8 text, each in the given
// script; the rest is left out. A byte that does not start a whole UTF-8
// character is kept as it is and counts as one character.
std::string MapText(std::string_view utf8, Script to, size_t maxCharacters = std::string_view::npos);

}  // namespace hantlang

/*
 * Turns free text into worksheet names and picks the extension out of a path. Both functions work
 * on the bytes of their argument alone and share no state.
 */
#include "text/name_cleanup.h"

namespace app_text {

std::string MakeExcelSafeName(const std::string& name) {
    std::string safe;
    size_t characters = 0;
    for (const char c : name) {
        const bool startsCharacter = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        // Only the first byte of a UTF-8 character counts, so the loop stops before the 32nd
        // character, with the 31st copied whole.
        if (startsCharacter && characters++ == kMaxSheetNameCharacters) break;
        switch (c) {
            case '.':
            case '`':
            case '!':
            case '[':
            case ']':
            case '?':
            case ':':
            case '*':
            case '/':
            case '\\': safe += '_'; break;
            case '"': safe += '\''; break;
            default: safe += c; break;
        }
    }
    // A sheet name may neither start nor end with an apostrophe, nor be empty.
    if (safe.empty()) return "_";
    // These two run after the cut, which can itself leave an apostrophe as the last character.
    if (safe.front() == '\'') safe.front() = '_';
    if (safe.back() == '\'') safe.back() = '_';
    return safe;
}

std::string GetFileExtension(const std::string& path) {
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos) return {};
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > dot) return {};
    return path.substr(dot + 1);
}

}  // namespace app_text

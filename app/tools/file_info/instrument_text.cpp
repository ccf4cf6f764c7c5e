/*
 * Cuts UTF-8 at whole characters by skipping continuation bytes: the first two characters of "a中b"
 * take four bytes.
 */
#include "tools/file_info/instrument_text.h"

namespace file_info {

std::string_view FirstCharacters(std::string_view text, int count) {
    size_t end = 0;
    for (int taken = 0; end < text.size() && taken < count; ++taken) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return text.substr(0, end);
}

}  // namespace file_info

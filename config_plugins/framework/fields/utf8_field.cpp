/*
 * Stores UTF-8 text in fixed-size fields and reads it back. The writer measures one character at a
 * time with CharLength and copies the accepted prefix in one go.
 */
#include "utf8_field.h"

#include <algorithm>

#include "platform/fixed_field.h"

namespace cfg {
namespace {

// Byte length of the UTF-8 character starting at text[i]; 0 when it is malformed
// or cut off.
std::size_t CharLength(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    if (lead < 0x80) return 1;
    // Leads 0xC0 and 0xC1 could only begin overlong forms, so they count as malformed.
    if ((lead & 0xE0) == 0xC0 && lead >= 0xC2)
        length = 2;
    else if ((lead & 0xF0) == 0xE0)
        length = 3;
    else if ((lead & 0xF8) == 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return 0;
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    }
    return length;
}

}  // namespace

void WriteUtf8Field(std::string_view text, std::span<std::uint8_t> field, int columns) {
    // Clearing everything first supplies the ending zero and removes what a longer earlier text
    // left.
    std::fill(field.begin(), field.end(), std::uint8_t{0});
    if (field.empty()) return;
    std::size_t bytes = 0;
    int used = 0;
    while (bytes < text.size()) {
        const std::size_t length = CharLength(text, bytes);
        if (length == 0) break;
        const int width = length == 1 ? 1 : 2;
        // The extra byte is the ending zero: in 10 bytes a fourth three-byte character would need
        // 9 + 3 + 1 = 13.
        if (used + width > columns || bytes + length + 1 > field.size()) break;
        used += width;
        bytes += length;
    }
    std::copy_n(text.begin(), bytes, field.begin());
}

std::string ReadUtf8Field(std::span<const std::uint8_t> field) { return std::string(platform::FixedFieldText(field)); }

}  // namespace cfg

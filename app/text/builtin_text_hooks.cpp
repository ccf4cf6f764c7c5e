/*
 * Converts between GBK and UTF-8 into buffers the caller owns and fills in a fixed help file name;
 * a null or zero-sized destination is left alone.
 */
#include "text/builtin_text_hooks.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/codepage.h"

namespace app_text {
void BuiltinFmtStrDown2Up(const char* src, int len, char* dest, int destSize, const char* /*model*/) {
    if (dest == nullptr || destSize <= 0) return;
    std::string bytes;
    // Ends at len, at the first zero byte, or at once for a null src, which yields an empty text.
    for (int i = 0; src != nullptr && i < len && src[i] != '\0'; ++i) {
        // Instruments use these two as field separators inside their texts.
        if (src[i] != '\x1C' && src[i] != '\x1D') bytes += src[i];
    }
    const std::string utf8 = platform::GbkToUtf8(bytes);
    // One byte of dest is held back for the zero.
    const size_t length = platform::Utf8PrefixLength(utf8, static_cast<size_t>(destSize) - 1);
    std::memcpy(dest, utf8.data(), length);
    dest[length] = '\0';
}

void BuiltinFmtStrUp2Down(const char* text, int /*unused*/, char* dest, int destSize, const char* /*model*/) {
    if (dest == nullptr || destSize <= 0) return;
    platform::WriteGbkField(text != nullptr ? text : "", dest, static_cast<size_t>(destSize));
}

char* BuiltinHelpDocFileName(char* dest, int size) {
    static constexpr char kName[] = "HelpCN.chm";
    if (dest == nullptr || size <= 0) return dest;
    // With size 5 this gives "Help"; from 11 up the whole name fits.
    const size_t length = std::min(static_cast<size_t>(size) - 1, sizeof kName - 1);
    std::memcpy(dest, kName, length);
    dest[length] = '\0';
    return dest;
}

}  // namespace app_text

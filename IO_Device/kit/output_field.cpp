/*
 * Fills a caller's buffer with min(width, capacity) bytes, content first and zeros after it. The
 * public writers refuse a null buffer and sizes of zero or less, decide where the content is cut,
 * and share one helper for the copy and the padding.
 */
#include "output_field.h"

#include <algorithm>
#include <cstring>

#include "platform/codepage.h"

namespace qz_kit {
namespace {

// `written` must be positive, because a negative count would become a huge size_t in the casts.
int WriteField(std::string_view content, int written, void* out) {
    const size_t used = std::min(content.size(), static_cast<size_t>(written));
    auto* to = static_cast<char*>(out);
    std::memcpy(to, content.data(), used);
    std::memset(to + used, 0, static_cast<size_t>(written) - used);
    return written;
}

}  // namespace

int WriteTextOutput(std::string_view text, int width, void* out, int capacity) {
    if (out == nullptr || capacity <= 0 || width <= 0) return 0;
    // At full width no terminator is reserved, so 8 text bytes in an 8-byte field end without a
    // zero.
    if (capacity >= width)
        return WriteField(text.substr(0, platform::GbkPrefixLength(text, static_cast<size_t>(width))), width, out);
    // Cut short of the width: keep room for the terminator, never half a character.
    const size_t kept = platform::GbkPrefixLength(text, static_cast<size_t>(capacity - 1));
    return WriteField(text.substr(0, kept), capacity, out);
}

int WriteMeasuredText(std::string_view text, int width, void* out, int capacity) {
    const int written = WriteTextOutput(text, width, out, capacity);
    if (written == 0) return 0;
    // The bounded search matters because a text that fills its field has no zero to stop at.
    return static_cast<int>(strnlen(static_cast<const char*>(out), static_cast<size_t>(written)));
}

int WriteBytesOutput(std::string_view bytes, int width, void* out, int capacity) {
    if (out == nullptr || capacity <= 0 || width <= 0) return 0;
    return WriteField(bytes, std::min(width, capacity), out);
}

}  // namespace qz_kit

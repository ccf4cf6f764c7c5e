#pragma once
// The fixed-width texts and records the modules hand out through a caller's
// buffer. Every such operation takes the buffer's capacity, so a field never
// runs past it: the operation writes min(width, capacity) bytes, zero-padded.
#include <string_view>

namespace qz_kit {

// Writes the GBK text of a field `width` bytes wide into `out`, which holds
// `capacity` bytes: the text, then zeros up to min(width, capacity). When the
// capacity cuts the field short, the text is cut at a whole character so that
// a terminating zero still fits. `text` is the field's content as it stands at
// full width (at most `width` bytes; longer is cut there). The bytes written;
// 0 for a null buffer or a capacity <= 0.
int WriteTextOutput(std::string_view text, int width, void* out, int capacity);

// As WriteTextOutput, for the operations that answer the text's length: the
// bytes of the text as written, up to its first 0 (at most the capacity).
int WriteMeasuredText(std::string_view text, int width, void* out, int capacity);

// As WriteTextOutput for a field of raw bytes: cut plainly, no terminator.
int WriteBytesOutput(std::string_view bytes, int width, void* out, int capacity);

}  // namespace qz_kit

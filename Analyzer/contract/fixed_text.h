#pragma once
// Texts in the fixed 8-bit fields of the data blocks (aliases, names, tag texts):
// the program works in UTF-8, the fields hold GBK. A write is bounded by the
// field's bytes and cut at a whole character, so a long alias can never run
// into the fields behind it.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/codepage.h"

// Writes the text, terminated, into the field; the rest of the field is zeroed.
// Returns the number of text bytes written.
template <size_t N>
size_t WriteFixedText(char (&field)[N], std::string_view utf8) {
    return platform::WriteGbkField(utf8, field, N);
}

// The field's text up to its first zero byte or its end, as UTF-8.
template <size_t N>
std::string ReadFixedText(const char (&field)[N]) {
    return platform::ReadGbkField(field, N);
}

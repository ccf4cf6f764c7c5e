#pragma once
// Code page 936 (GBK): the 8-bit texts of instruments, files and fixed record
// fields. The program works in UTF-8 and converts at these boundaries.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// GBK bytes to UTF-8. A byte sequence that is not GBK becomes U+FFFD.
std::string GbkToUtf8(std::string_view gbk);

// UTF-8 to GBK bytes. A character GBK cannot hold, or invalid UTF-8, becomes '?'.
std::string Utf8ToGbk(std::string_view utf8);

// Length of the longest prefix of GBK bytes, at most maxBytes long, that ends
// on a whole character (a double-byte character is never cut in half).
size_t GbkPrefixLength(std::string_view gbk, size_t maxBytes);

// Length of the longest prefix of UTF-8 text, at most maxBytes long, that ends
// on a whole character.
size_t Utf8PrefixLength(std::string_view utf8, size_t maxBytes);

// Writes a text into a fixed 8-bit field of `size` bytes as GBK: cut at a whole
// character so that it and a terminating zero fit, the rest of the field zeroed.
// Returns the number of text bytes written.
size_t WriteGbkField(std::string_view utf8, char* field, size_t size);

// The text of a fixed GBK field: up to its first zero byte or its end.
std::string ReadGbkField(const char* field, size_t size);

}  // namespace platform

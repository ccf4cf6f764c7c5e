#pragma once
// Fixed text fields of records, images and parameter blocks: the text is the
// field's bytes up to its first zero byte, or the whole field when it has none.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace platform {

inline std::string_view FixedFieldText(const char* field, size_t size) { return {field, strnlen(field, size)}; }

inline std::string_view FixedFieldText(std::span<const uint8_t> field) {
    return FixedFieldText(reinterpret_cast<const char*>(field.data()), field.size());
}

template <size_t N>
std::string_view FixedFieldText(const char (&field)[N]) {
    return FixedFieldText(field, N);
}

// Puts a text into a fixed field with its terminator, the rest zeroed. False,
// and the field left as it was, when the text (with the terminator) does not
// fit or holds a zero byte: a cut name could name another device or file.
inline bool CopyToFixedField(char* field, size_t size, std::string_view text) {
    if (text.size() >= size || text.find('\0') != std::string_view::npos) return false;
    std::memcpy(field, text.data(), text.size());
    std::memset(field + text.size(), 0, size - text.size());
    return true;
}

template <size_t N>
bool CopyToFixedField(char (&field)[N], std::string_view text) {
    return CopyToFixedField(field, N, text);
}

}  // namespace platform

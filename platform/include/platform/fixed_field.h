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

}  // namespace platform

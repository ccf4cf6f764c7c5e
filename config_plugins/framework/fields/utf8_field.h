#pragma once
// Zero-ended UTF-8 text fields of configuration blocks with a column budget: a
// character encoded in one byte takes one column, any other two.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace cfg {

// Fills the field with zeros and stores the longest prefix of whole characters
// of `text` that stays within `columns` and leaves room for the ending zero. A
// malformed UTF-8 sequence ends the prefix (it is never stored half).
void WriteUtf8Field(std::string_view text, std::span<std::uint8_t> field, int columns);

// The bytes up to the first zero (or the whole field when it has none).
std::string ReadUtf8Field(std::span<const std::uint8_t> field);

}  // namespace cfg

#pragma once
// Settings values that need more than the profile layer's texts and integers:
// decimal numbers kept at single precision, and fixed GBK text fields.
#include <cstddef>
#include <optional>
#include <string>

#include <string_view>

#include "platform/profile.h"

namespace app_settings {

// The decimal number at the start of `text` (leading blanks and a sign
// allowed, the rest ignored), or nothing when there is none or when it is not
// a finite number within single-precision range.
std::optional<double> ParseDecimal(std::string_view text);

// A real stored as a decimal text of at most 20 characters, rounded to single
// precision (settings have always held these values as floats; "0.1" reads as
// 0.100000001490116). A missing or unreadable value gives `fallback`.
double ReadSingleReal(const std::string& file, const std::string& section, const std::string& key, double fallback);

// The value with `decimals` digits after the point (0 .. 6; others are brought
// into that range), as the "%.<n>lf" format writes it.
std::string FormatDecimals(double value, int decimals);

// The first `count` characters of a UTF-8 text.
std::string FirstCharacters(std::string_view utf8, size_t count);

// Reads a text into a fixed GBK field of `size` bytes, cut at a whole
// character so that it ends with a zero byte.
void ReadGbkText(const std::string& file, const std::string& section, const std::string& key,
                 const std::string& fallback, char* field, size_t size);

// Adds a fixed GBK field, as UTF-8, to the keys a section writer collects.
void WriteGbkText(platform::ProfileSectionWriter& out, const std::string& key, const char* field, size_t size);

}  // namespace app_settings

#pragma once
// Settings values that need more than the profile layer's texts and integers:
// decimal numbers kept at single precision, and fixed GBK text fields.
#include <cstddef>
#include <string>

#include <string_view>

#include "platform/profile.h"

namespace app_settings {

// A real stored as a decimal text of at most 20 characters ('.' the decimal
// point whatever the user's locale), rounded to single precision (settings have always held these values as floats;
// "0.1" reads as 0.100000001490116). A missing or unreadable value gives `fallback`.
double ReadSingleReal(const std::string& file, const std::string& section, const std::string& key, double fallback);

// The value with `decimals` digits after the point (0 .. 6; others are brought
// into that range), as the "%.<n>lf" format writes it in the C locale.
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

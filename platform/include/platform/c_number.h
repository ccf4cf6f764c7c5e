#pragma once
// Numbers as texts in files and on screen are written and read with '.' as the
// decimal point, whatever the user's locale: a Qt application sets the C
// library's locale from the environment, and under a decimal-comma locale
// printf would write "0,50", which every reader takes for 0.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// printf into a string, in the C locale whatever the process's locale; any
// thread may call it at any time.
std::string FormatC(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The decimal number at the start of `text` (leading blanks and a sign
// allowed, the rest ignored), or nothing when there is none or when it is not
// a finite number within single-precision range. Never reads the locale.
std::optional<double> ParseDecimal(std::string_view text);

}  // namespace platform

#pragma once
#include <string>

namespace app_text {

// Copies the UTF-8 text (up to its first zero) as GBK bytes with a terminating
// zero into `dest` when that is shorter than `size` bytes, and returns the
// number of bytes copied, the zero included. Otherwise copies nothing and
// returns 0, so a text that would only just fit is refused as well.
int WideToAnsiBuffer(const std::string& text, char* dest, int size);

}  // namespace app_text

/*
 * Converts a text to GBK and hands it over whole or not at all.
 */
#include "text/ansi_buffer.h"

#include <cstring>

#include "platform/codepage.h"

namespace app_text {

int WideToAnsiBuffer(const std::string& text, char* dest, int size) {
    const std::string gbk = platform::Utf8ToGbk(text.c_str());
    const size_t withZero = gbk.size() + 1;
    // size is known to be positive before the cast to size_t.
    if (dest == nullptr || size <= 0 || withZero >= static_cast<size_t>(size)) return 0;
    std::memcpy(dest, gbk.c_str(), withZero);
    return static_cast<int>(withZero);
}

}  // namespace app_text

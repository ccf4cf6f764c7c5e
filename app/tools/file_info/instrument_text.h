#pragma once
// Display texts typed into the dialog's fixed instrument fields (alias, tag,
// unit): cut to a number of characters, then to a number of instrument bytes
// at a whole character, the rest of the field zero.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "text/text_hooks.h"

namespace file_info {

// The first `count` characters of UTF-8 text.
std::string_view FirstCharacters(std::string_view text, int count);

template <size_t N>
void WriteInstrumentText(char (&field)[N], std::string_view text, int characters, int bytes, const std::string& model) {
    static_assert(N > 1);
    bytes = std::clamp(bytes, 0, static_cast<int>(N) - 1);
    std::memset(field, 0, N);
    app_text::FormatStrUp2Down(std::string(FirstCharacters(text, characters)), bytes, field, bytes + 1, model);
}

}  // namespace file_info

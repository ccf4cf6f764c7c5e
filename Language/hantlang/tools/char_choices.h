#pragma once
// The Simplified characters that have several Traditional forms in OpenCC's
// character table, for the reviewable listing of Hantlang's texts (the tool
// that writes it links this; the library does not).
#include <span>

namespace hantlang {

struct CharChoices {
    const char* simplified;        // one character, UTF-8
    const char* traditionalForms;  // its forms, separated by blanks; the first is the one used
};

// Generated at build time.
std::span<const CharChoices> SimplifiedWithSeveralTraditionalForms();

}  // namespace hantlang

#pragma once
// Which typed characters the numeric edit control lets into its text.
#include <cstddef>
#include <string_view>

#include "numedit/num_edit_form.h"

namespace numedit {

inline constexpr char32_t kBackspace = U'\b';

// Whether a character typed with the caret at byte offset `caret` of `text`
// (UTF-8) is passed on to the text. Backspace, digits, and "+", "-", ".", "e",
// "E" where a signed decimal number or a "1.0E" text may hold them; every other
// character, control characters included, is swallowed.
bool AcceptsChar(const NumEditForm& form, std::string_view text, std::size_t caret, char32_t ch);

}  // namespace numedit

#pragma once
// Which typed characters the numeric edit control lets into its text.
#include <cstddef>
#include <string_view>

#include "numedit/num_edit_form.h"

namespace numedit {

inline constexpr char32_t kBackspace = U'\b';

// The character a typed one stands for. "," is the decimal mark of many
// keyboards (the keypad's among them) and locales: taken as "." it gives the
// number the user meant, where swallowed it would turn "2,5" into 25.
char32_t TypedAs(char32_t ch);

// Whether a character typed with the caret at byte offset `caret` of `text`
// (UTF-8) is passed on to the text. Backspace, digits, and "+", "-", ".", "e",
// "E" where a signed decimal number or a "1.0E" text may hold them; every other
// character, control characters included, is swallowed. A "," is judged as
// the "." it stands for (see TypedAs).
bool AcceptsChar(const NumEditForm& form, std::string_view text, std::size_t caret, char32_t ch);

}  // namespace numedit

#pragma once
// Which typed characters the numeric edit control lets into its text, and how
// pasted or dropped text gets in: as if typed, one character at a time.
#include <cstddef>
#include <optional>
#include <string>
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

// Where typed text goes: at byte offset `start`, in place of the `length`
// bytes selected there (none when 0).
struct Insertion {
    std::size_t start = 0;
    std::size_t length = 0;
};

// The same for a character typed over a selection: judged against the text
// as it will be once the selection is replaced, the caret at its start (a "-"
// typed over the whole of "50" starts the number).
bool AcceptsChar(const NumEditForm& form, std::string_view text, Insertion at, char32_t ch);

struct EditedText {
    std::string text;   // UTF-8
    std::size_t caret;  // byte offset after the last character taken
};

// Text pasted or dropped at `at`, taken as if its characters were typed there
// one after another: each judged by AcceptsChar against the text as it stands
// by then, "," taken as ".", the rest swallowed. Nothing when no character is
// taken: a paste of nothing the filter passes leaves the text (and any
// selection) as it was, as a swallowed keystroke does.
std::optional<EditedText> InsertAsTyped(const NumEditForm& form, std::string_view text, Insertion at,
                                        std::u32string_view inserted);

}  // namespace numedit

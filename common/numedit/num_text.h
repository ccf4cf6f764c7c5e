#pragma once
// The texts of the numeric edit control: values shown with a fixed number of
// decimals, powers of ten shown as "1.0E" texts, and both read back.
#include <optional>
#include <string>
#include <string_view>

#include "numedit/num_edit_form.h"

namespace numedit {

// What every "1.0E" text starts with: the power of ten's exponent follows it.
inline constexpr std::string_view kExponentPrefix = "1.0E";

// The text that shows a value with `decimals` decimals (none when negative).
// The value is first moved form.displayBias away from zero, so that 2.675,
// held in binary as 2.67499999..., shows as 2.68 with 2 decimals. The bias is
// for the eye only: it is never added when a text is read back.
std::string ValueText(double value, int decimals, const NumEditForm& form = kDefaultForm);

// The text that shows the power of ten 10^exponent: "1.0E+" and the exponent
// with `decimals` decimals, or "1.0E" and the negative exponent; the exponent
// moved 0.00001 away from zero first, as values are.
std::string ExponentText(double exponent, int decimals);

// The number the text starts with (leading white space skipped), 0 when none;
// "12x" reads as 12.
double GetValue(std::string_view text);

// The number when the whole text is one finite decimal number (optional
// sign, digits with at most one ".", an optional exponent with digits), as
// the range check reads it; nothing otherwise: "", "-", "1e", "12x", "inf",
// "1e999". What a configuration page stores from a text is read by this.
std::optional<double> GetWholeValue(std::string_view text);

// The number of characters after the first "." of the text, at most 3; 0 when
// the text has no ".".
int GetDecimals(std::string_view text);

// The exponent of a "1.0E" text: the text without its first 4 characters read
// as by GetValue, limited to -20 .. 20.
double GetExponent(std::string_view text);

// The decimals of a "1.0E" text's exponent: 0 when the exponent has no ".", 2
// when it is 10 or more or -10 or less, else the characters after its "." (at
// most 3).
int GetExponentDecimals(std::string_view text);

// Whether the text is a "1.0E" text: it starts with "1.0E" and has at most 12
// characters.
bool IsExponentText(std::string_view text);

}  // namespace numedit

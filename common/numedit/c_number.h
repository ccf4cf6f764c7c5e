#pragma once
// Numbers in the control's texts are always read with "." as the decimal
// point, whatever the user's locale (a Qt application sets the C library's
// locale from the environment); platform::FormatC writes them so. Internal to
// the control.
#include <optional>
#include <string>
#include <string_view>

namespace numedit::detail {

// The decimal number the text starts with, after leading white space, as the C
// library's string-to-double conversion reads it (sign, digits with at most one
// ".", an optional exponent); 0 when the text starts with no number.
double ParseLeadingNumber(std::string_view text);

// The number when the whole text is one decimal number (optional sign, digits
// with at most one ".", an optional exponent with digits), else nothing.
std::optional<double> ParseWholeNumber(std::string_view text);

}  // namespace numedit::detail

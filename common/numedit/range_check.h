#pragma once
// The range check of the numeric edit control and the message a dialog shows
// when it fails.
#include <string>
#include <string_view>

#include "numedit/num_edit_form.h"

namespace numedit {

// What the owning dialog set on the control.
struct RangeLimits {
    bool check;  // false: any text passes
    double minimum;
    double maximum;
    int decimals;  // those of the last value shown; the message shows the limits with them
};

// True when the check is off, or the whole text is one decimal number within
// minimum .. maximum. Otherwise false, with `message` set to the form's range
// message (a text that is not a number, "", "-", "12x", fails the same way).
bool CheckRange(const NumEditForm& form, std::string_view text, const RangeLimits& limits, std::string& message);

// The same check on the exponent of a "1.0E" text (the text after "1.0E"), with
// the form's exponent message. A text without the "1.0E" prefix fails. Only the
// exponent form has this check: other forms throw std::logic_error.
bool CheckExponentRange(const NumEditForm& form, std::string_view text, const RangeLimits& limits,
                        std::string& message);

// The message the checks give for the limits: the range message, or the
// exponent message (exponent form only, else std::logic_error).
std::string RangeMessage(const NumEditForm& form, const RangeLimits& limits);
std::string ExponentRangeMessage(const NumEditForm& form, const RangeLimits& limits);

}  // namespace numedit

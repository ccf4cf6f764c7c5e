/*
 * Decides whether an entered text lies within the dialog's limits and words the refusal if it does
 * not. Both checks parse the whole text, so trailing characters fail instead of being dropped. The
 * exponent check compares the exponent itself, so its limits are exponents too, not powers of ten.
 * The message is written only on failure; on success the caller's string keeps its old content.
 */
#include "numedit/range_check.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "c_number.h"
#include "numedit/num_text.h"
#include "platform/c_number.h"

namespace numedit {
namespace {

// Both limits are included, and a NaN fails because its comparisons are false.
bool InRange(const std::optional<double>& value, const RangeLimits& limits) {
    return value && limits.minimum <= *value && *value <= limits.maximum;
}

// The message is a format twice over: the decimals make "%.2lf"-style
// conversions of it, which then take the limits.
std::string LimitsMessage(const char* format, bool takesDecimals, const RangeLimits& limits) {
    if (!takesDecimals) return platform::FormatC(format, limits.minimum, limits.maximum);
    const int decimals = std::max(limits.decimals, 0);
    // With 2 decimals, "%%.%dlf" becomes "%.2lf", and a limit of 100 then shows as "100.00". A
    // literal percent sign in such a message must be written four times to survive both passes.
    const std::string withDecimals = platform::FormatC(format, decimals, decimals);
    return platform::FormatC(withDecimals.c_str(), limits.minimum, limits.maximum);
}

}  // namespace

bool CheckRange(const NumEditForm& form, std::string_view text, const RangeLimits& limits, std::string& message) {
    if (!limits.check || InRange(detail::ParseWholeNumber(text), limits)) return true;
    message = RangeMessage(form, limits);
    return false;
}

bool CheckExponentRange(const NumEditForm& form, std::string_view text, const RangeLimits& limits,
                        std::string& message) {
    // Tested before limits.check, so the wrong form throws even when the check is off.
    if (form.exponentRangeMessage == nullptr) {
        throw std::logic_error("this form of the numeric edit control has no exponent range check");
    }
    if (!limits.check) return true;
    // The prefix is tested first, so substr starts inside the text; "1.0E" alone fails.
    if (text.starts_with(kExponentPrefix) &&
        InRange(detail::ParseWholeNumber(text.substr(kExponentPrefix.size())), limits)) {
        return true;
    }
    message = ExponentRangeMessage(form, limits);
    return false;
}

std::string RangeMessage(const NumEditForm& form, const RangeLimits& limits) {
    return LimitsMessage(form.rangeMessage, form.rangeMessageTakesDecimals, limits);
}

std::string ExponentRangeMessage(const NumEditForm& form, const RangeLimits& limits) {
    if (form.exponentRangeMessage == nullptr) {
        throw std::logic_error("this form of the numeric edit control has no exponent range check");
    }
    return LimitsMessage(form.exponentRangeMessage, true, limits);
}

}  // namespace numedit

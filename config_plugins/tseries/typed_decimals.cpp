/*
 * Turns a typed number into a 16-bit value and its decimals, starting from the fraction digits
 * typed and dropping one at a time until the value fits.
 */
#include "typed_decimals.h"

#include <algorithm>

#include "field.h"
#include "numedit/num_text.h"

namespace tseries {

int FractionDigits(std::string_view text) {
    const auto point = text.find('.');
    if (point == std::string_view::npos) return 0;
    const std::string_view tail = text.substr(point + 1);
    return static_cast<int>(std::find_if(tail.begin(), tail.end(), [](char c) { return c < '0' || c > '9'; }) -
                            tail.begin());
}

std::optional<TypedValue> StoredTypedValue(std::string_view text, double bias) {
    const double value = numedit::GetValue(text);
    // With a bias of 0, "40.125" would need 40125 at 3 decimals, past 32767, so it is stored as
    // 4012 with 2.
    for (int decimals = std::min(FractionDigits(text), kMaxTypedDecimals); decimals >= 0; --decimals) {
        const auto stored = cfg::StoredNumber(value, decimals, bias);
        if (stored && cfg::FitsStored(cfg::Stored::S16, *stored))
            return TypedValue{decimals, static_cast<int16_t>(*stored)};
    }
    return std::nullopt;
}

}  // namespace tseries

#pragma once
// Numbers whose decimals follow what the user typed (the gain k of an input,
// the alarm limits): the decimals are the fraction digits typed, at most four,
// stored beside a 16-bit value. A value that would not fit its 16 bits keeps
// fewer decimals; one that does not fit even with none is refused.
#include <cstdint>
#include <optional>
#include <string_view>

namespace tseries {

inline constexpr int kMaxTypedDecimals = 4;

struct TypedValue {
    int decimals;
    int16_t value;  // the number × 10^decimals, truncated after the bias
};

// The fraction digits of a typed number: the digits right after its first
// point (an exponent's digits are none of them).
int FractionDigits(std::string_view text);

// The typed number as it is stored; nothing when it does not fit 16 bits.
std::optional<TypedValue> StoredTypedValue(std::string_view text, double bias);

}  // namespace tseries

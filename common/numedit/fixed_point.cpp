/*
 * Scales a double by moving the decimal point in its shortest decimal text instead of multiplying,
 * so no binary rounding error enters. Decimal splits the value into digits and a power of ten;
 * ToFixedPoint keeps the digits that remain whole, rounds on the first one dropped and checks the
 * 64-bit range.
 */
#include "numedit/fixed_point.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace numedit {
namespace {

// The shortest decimal text of a double as its digits and power of ten:
// value = ±digits x 10^scale.
struct DecimalText {
    bool negative = false;
    std::string digits;
    std::int64_t scale = 0;
};

// The value must be finite, since the loop below runs up to the 'e'. -2.675 gives digits "2675"
// and scale 0 - 3 = -3.
DecimalText Decimal(double value) {
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));  // "-2.675e+00"
    DecimalText decimal;
    std::size_t at = 0;
    if (text[at] == '-') {
        decimal.negative = true;
        ++at;
    }
    for (; text[at] != 'e'; ++at) {
        if (text[at] != '.') decimal.digits += text[at];
    }
    int exponent = 0;
    // from_chars takes a leading "-" but no "+", so a plus is stepped over.
    std::from_chars(text.data() + at + 1 + (text[at + 1] == '+'), text.data() + text.size(), exponent);
    decimal.scale = exponent - static_cast<std::int64_t>(decimal.digits.size() - 1);
    return decimal;
}

[[noreturn]] void OutOfRange(double value, int decimals) {
    throw std::range_error("cannot store " + std::to_string(value) + " with " + std::to_string(decimals) +
                           " decimals as a 64-bit fixed-point value");
}

}  // namespace

std::int64_t ToFixedPoint(double value, int decimals) {
    if (!std::isfinite(value)) OutOfRange(value, decimals);
    if (value == 0) return 0;
    const DecimalText decimal = Decimal(value);
    // For 2.675 with 2 decimals the shift is -3 + 2 = -1: three of four digits stay whole, 267,
    // and the dropped 5 makes it 268.
    const std::int64_t shift = decimal.scale + decimals;  // value x 10^decimals = digits x 10^shift
    const auto count = static_cast<std::int64_t>(decimal.digits.size());
    // Whole digits of the result, and the first digit dropped, which decides the rounding.
    std::int64_t whole = count + std::min<std::int64_t>(shift, 0);
    // Zero whole digits must go on, as the first digit may still round up: 0.05 with 1 decimal
    // gives 1.
    if (whole < 0) return 0;  // below 0.1 in the last place kept
    const std::int64_t zeros = std::max<std::int64_t>(shift, 0);
    // 64-bit results have at most 19 digits; stopping here also keeps the 128-bit magnitude from
    // overflowing.
    if (whole + zeros > 19) OutOfRange(value, decimals);

    unsigned __int128 magnitude = 0;
    for (std::int64_t i = 0; i < whole; ++i) magnitude = magnitude * 10 + (decimal.digits[i] - '0');
    for (std::int64_t i = 0; i < zeros; ++i) magnitude *= 10;
    if (whole < count && decimal.digits[whole] >= '5') ++magnitude;

    const unsigned __int128 limit =
        static_cast<unsigned __int128>(std::numeric_limits<std::int64_t>::max()) + (decimal.negative ? 1 : 0);
    if (magnitude > limit) OutOfRange(value, decimals);
    // Negated as unsigned because the magnitude may be 2^63, which has no positive int64_t.
    if (decimal.negative) return static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(magnitude));
    return static_cast<std::int64_t>(magnitude);
}

}  // namespace numedit

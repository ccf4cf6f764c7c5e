#pragma once
// A device value truncated toward zero into an integer field: saturated at the
// field's ends, nothing for NaN (the caller marks it as no value).
#include <cmath>
#include <limits>
#include <optional>

namespace qz_kit {

template <class Int>
std::optional<Int> TruncateSaturated(double value) {
    if (std::isnan(value)) return std::nullopt;
    constexpr double lowest = static_cast<double>(std::numeric_limits<Int>::lowest());
    constexpr double highest = static_cast<double>(std::numeric_limits<Int>::max());
    const double truncated = std::trunc(value);
    if (truncated <= lowest) return std::numeric_limits<Int>::lowest();
    if (truncated >= highest) return std::numeric_limits<Int>::max();
    return static_cast<Int>(truncated);
}

}  // namespace qz_kit

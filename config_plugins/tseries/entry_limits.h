#pragma once
// The limits the input page of some models (the variant's entry limits) puts
// on what is typed into a channel's ranges, k and b: the instrument takes
// counts from -9999 to 30000, a signal range within its signal's, a TC or RTD
// view range within its sensor's (in the channel's unit) and a vacuum view
// range within -9 .. 9.999. A value beyond a limit is stored as the limit.
#include <cstddef>
#include <cstdint>
#include <span>

#include "page_layout.h"

namespace tseries {

inline constexpr int64_t kLowestCount = -9999, kHighestCount = 30000;

int64_t WithinCounts(int64_t stored);

// The stored value of the range field at `at` (signal or view low or high)
// after the limits of the record's channel type and signal.
int64_t LimitedRange(std::span<const uint8_t> input, const InputLayout& layout, std::size_t at, int64_t stored);

// The same where the limits do not depend on the channel type (Variant::plainLimits).
int64_t PlainLimitedRange(std::span<const uint8_t> input, const InputLayout& layout, std::size_t at, int64_t stored);

}  // namespace tseries

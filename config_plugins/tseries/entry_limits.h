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
#include "tseries_model.h"

namespace tseries {

inline constexpr int64_t kLowestCount = -9999, kHighestCount = 30000;

int64_t WithinCounts(int64_t stored);

// What an entry into the input record's range field, k or b at `at` is
// stored as: itself without the variant's entry limits; with them held to
// the counts, a signal range within its signal's and a view range within its
// sensor's or the vacuum's (by the record's channel type, or the same for
// every type where the variant's limits are plain).
int64_t EntryLimited(std::span<const uint8_t> input, const InputLayout& layout, const Variant& variant, std::size_t at,
                     int64_t stored);

}  // namespace tseries

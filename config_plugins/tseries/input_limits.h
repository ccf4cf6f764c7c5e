#pragma once
// The limits an input page holds a typed value to in the models that limit
// their entries (Variant::entryLimits): an engineering value (view range, k,
// b) to -9999 .. 30000 of its stored integer, the signal range to what the
// channel's signal can measure, the view range of a thermocouple or RTD to its
// sensor's span (in Fahrenheit when the unit is) and a vacuum's to -9 .. 9.999
// shown. A value beyond them is held to the nearest limit.
#include <cstddef>
#include <cstdint>
#include <span>

#include "page_layout.h"

namespace tseries {

// Any engineering value of a limiting model, as stored.
inline constexpr int64_t kLeastEntry = -9999, kMostEntry = 30000;

struct EntryLimits {
    int64_t least = INT64_MIN;
    int64_t most = INT64_MAX;
    int64_t Held(int64_t stored) const { return stored < least ? least : stored > most ? most : stored; }
};

// The limits of the field at `offset` of the channel's input record, stored
// with `decimals` decimals.
EntryLimits EntryLimitsOf(std::span<const uint8_t> input, const InputLayout& layout, std::size_t offset, int decimals);

}  // namespace tseries

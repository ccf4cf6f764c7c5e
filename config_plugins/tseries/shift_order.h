#pragma once
// The shifts of the T-series accumulation reports run through the day from
// shift 1's start: each shift ends where the next starts, the last where shift
// 1 starts. Starts are in order when they rise, taken modulo 24 hours from
// shift 1's start; a later shift starting at shift 1's time starts at the
// day's end (a shift of no length, as unset starts of 00:00 are).
#include <cstddef>
#include <span>

namespace tseries {

inline constexpr int kMinutesPerDay = 24 * 60;

// The starts of the shifts in use, in minutes of the day (0 .. 1439), in
// shift order: false when a shift starts before the one before it.
bool ShiftStartsInOrder(std::span<const int> starts);

// Whether start `changed` keeps its place between the starts beside it (shift
// 1's between the last one and shift 2's). Only the neighbours count, so that
// starts an instrument holds out of order elsewhere can be put right one at a
// time.
bool ShiftStartFits(std::span<const int> starts, std::size_t changed);

}  // namespace tseries

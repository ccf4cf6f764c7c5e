#pragma once
// What a clock setting over several instruments tells the user: how many
// were set of how many were chosen (after the user's stop, also how many were
// not set, whether they failed, were cut short or were not tried), then the
// instruments that were not set, grouped by their reason, so that nobody has
// to search the plant for them. A plant whose lines are
// down gets a message that still fits a screen: the first kClockFailuresNamed
// are named, then how many more.
#include <cstddef>
#include <string>
#include <vector>

#include "devices/clock_sync/clock_sync.h"

namespace devices {

inline constexpr size_t kClockFailuresNamed = 50;

// `total`: the instruments chosen; `notSet`: every instrument whose clock
// was not set, those a stop left out too.
std::string ClockSyncSummary(int succeeded, int total, bool stopped, const std::vector<ClockSyncFailure>& notSet);

}  // namespace devices

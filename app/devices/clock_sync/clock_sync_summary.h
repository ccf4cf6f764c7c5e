#pragma once
// What a clock setting over several instruments tells the user: how many
// were set of how many tried (after the user's stop, also how many were not
// tried), then the instruments that were not set, grouped by their reason,
// so that nobody has to search the plant for them. A plant whose lines are
// down gets a message that still fits a screen: the first kClockFailuresNamed
// are named, then how many more.
#include <cstddef>
#include <string>
#include <vector>

#include "devices/clock_sync/clock_sync.h"

namespace devices {

inline constexpr size_t kClockFailuresNamed = 50;

// `notTried`: the instruments a stop left out.
std::string ClockSyncSummary(int succeeded, int total, bool stopped, int notTried,
                             const std::vector<ClockSyncFailure>& failures);

}  // namespace devices

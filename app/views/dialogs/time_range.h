#pragma once
// The checks of the time-range dialog and the time it composes from a date
// picker and a time-of-day picker.
#include <cstdint>

namespace views::dialogs {

enum class RangeError { None, StartAfterEnd, StartBeforeFirst, EndAfterLast };

// Checked in this order; equal start and end pass.
RangeError CheckTimeRange(int64_t start, int64_t end, int64_t firstRecord, int64_t lastRecord);

// The calendar date of `date` with the time of day of `timeOfDay`, local time.
int64_t CombineDateAndTime(int64_t date, int64_t timeOfDay);

}  // namespace views::dialogs

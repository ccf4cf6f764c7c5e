/*
 * Checks a time range against the recorded span and joins a date with a time of day.
 */
#include "views/dialogs/time_range.h"

#include <ctime>

namespace views::dialogs {

RangeError CheckTimeRange(int64_t start, int64_t end, int64_t firstRecord, int64_t lastRecord) {
    if (start > end) return RangeError::StartAfterEnd;
    if (start < firstRecord) return RangeError::StartBeforeFirst;
    if (end > lastRecord) return RangeError::EndAfterLast;
    return RangeError::None;
}

int64_t CombineDateAndTime(int64_t date, int64_t timeOfDay) {
    const time_t d = static_cast<time_t>(date);
    const time_t t = static_cast<time_t>(timeOfDay);
    std::tm day{};
    std::tm clock{};
    localtime_r(&d, &day);
    localtime_r(&t, &clock);
    day.tm_hour = clock.tm_hour;
    day.tm_min = clock.tm_min;
    day.tm_sec = clock.tm_sec;
    // -1 lets mktime decide whether daylight saving applies on that date; a flag carried over from
    // another moment could shift the result by an hour.
    day.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&day));
}

}  // namespace views::dialogs

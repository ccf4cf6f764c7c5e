/*
 * Turns six calendar bytes in local time into UTC seconds, checking every field before mktime sees
 * it, because mktime would quietly normalise 31 April into 1 May.
 */
#include "calendar48.h"

#include <ctime>
#include <limits>

namespace qz_kit48 {
namespace {

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<int32_t> CalendarToUtc(const uint8_t* fields) {
    const int year = 2000 + fields[0];
    const int month = fields[1];
    const int day = fields[2];
    // The month is tested first because DaysInMonth indexes its table with it.
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (fields[3] > 23 || fields[4] > 59 || fields[5] > 59) return std::nullopt;
    std::tm broken{};
    broken.tm_year = year - 1900;
    broken.tm_mon = month - 1;
    broken.tm_mday = day;
    broken.tm_hour = fields[3];
    broken.tm_min = fields[4];
    broken.tm_sec = fields[5];
    // Lets mktime decide whether daylight saving time applied at that moment.
    broken.tm_isdst = -1;
    const std::time_t utc = std::mktime(&broken);
    if (utc == static_cast<std::time_t>(-1) || utc < 0 || utc > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(utc);
}

}  // namespace qz_kit48

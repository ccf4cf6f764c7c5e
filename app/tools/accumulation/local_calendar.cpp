#include "tools/accumulation/local_calendar.h"

#include <ctime>

namespace accumulation {

int64_t WallOf(int64_t instant) {
    const time_t t = static_cast<time_t>(instant);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return instant;
    return instant + local.tm_gmtoff;
}

std::optional<int64_t> InstantOf(int64_t wall) {
    // The offsets in force a day either side cover every change but one that
    // falls twice within two days, which no zone has.
    std::optional<int64_t> best;
    for (const int64_t probe : {wall - kSecondsPerDay, wall, wall + kSecondsPerDay}) {
        const int64_t candidate = wall - (WallOf(probe) - probe);
        if (WallOf(candidate) == wall && (!best || candidate < *best)) best = candidate;
    }
    return best;
}

int64_t InstantNear(int64_t wall) {
    if (const std::optional<int64_t> exact = InstantOf(wall)) return *exact;
    // Inside a gap: the offset before the jump carries the wall time past it.
    const int64_t before = wall - kSecondsPerDay;
    return wall - (WallOf(before) - before);
}

int64_t DaysFromCivil(int year, int month, int day) {
    // Howard Hinnant's days_from_civil, with the month counted on first.
    int64_t y = year + (month - 1) / 12;
    int m = (month - 1) % 12 + 1;
    if (m <= 0) {
        m += 12;
        --y;
    }
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + (day - 1);
}

CivilDate CivilFromDays(int64_t days) {
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2));
    return {year, month, day};
}

int DaysInMonth(int year, int month) {
    return static_cast<int>(DaysFromCivil(year, month + 1, 1) - DaysFromCivil(year, month, 1));
}

}  // namespace accumulation

#pragma once
// Local calendar arithmetic for the report tables. A "wall" time counts the
// seconds the local clock shows since 1970-01-01 00:00 on that clock, so whole
// days and hours are plain arithmetic on it; an instant is UTC seconds. Around
// a daylight-saving change a wall time may never occur (the clock jumps over
// it) or occur twice (the clock goes back); the rules come from the C
// library's time-zone data for each date.
#include <cstdint>
#include <optional>

namespace accumulation {

inline constexpr int64_t kSecondsPerDay = 86400;

struct CivilDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
};

// What the local clock shows at the instant.
int64_t WallOf(int64_t instant);

// The earliest instant at which the local clock shows `wall`; none when the
// clock never shows it.
std::optional<int64_t> InstantOf(int64_t wall);

// The same, but for a wall time the clock jumps over, the instant the jump
// lands on (as a label needs some instant of its day).
int64_t InstantNear(int64_t wall);

// Whole days since 1970-01-01 of a civil date (any month and day are counted
// on, so day 0 is the last day of the month before) and back.
int64_t DaysFromCivil(int year, int month, int day);
CivilDate CivilFromDays(int64_t days);
int DaysInMonth(int year, int month);

// Floor division for wall times before 1970.
inline int64_t DayOfWall(int64_t wall) {
    return wall >= 0 ? wall / kSecondsPerDay : -((-wall + kSecondsPerDay - 1) / kSecondsPerDay);
}

}  // namespace accumulation

#pragma once
// The six calendar bytes the instrument keeps for a time (year - 2000, month,
// day, hour, minute, second, in the PC's local time zone) read back into the
// UTC seconds the host keeps (the other way is qz_kit::LocalClockFields).
// Outside input never aborts: a field out of range or a time the header's
// int32 cannot hold is reported as no time.
#include <cstdint>
#include <optional>

namespace qz_kit48 {

using CalendarBytes = uint8_t[6];

// The UTC seconds of six calendar bytes; nothing when a field is out of range
// (month 1-12, day within the month, hour 0-23, minute and second 0-59) or the
// time does not fit an int32.
std::optional<int32_t> CalendarToUtc(const uint8_t* fields);

}  // namespace qz_kit48

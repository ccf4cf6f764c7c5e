#pragma once
// Instruments keep their clocks and records in local time; the program keeps
// UTC. A time is a count of seconds since 1970-01-01 00:00:00 UTC, and an
// instrument-local time is the same count shifted by the local offset of that
// moment. The offsets come from the C library's time-zone rules for the date
// in question (the TZ environment variable, else /etc/localtime), so past and
// future daylight-saving rules are followed.
#include <cstdint>

namespace tz {

// Minutes to add to the UTC time `utc` to get the local time at that moment
// (480 for UTC+8). 0 for a time the C library cannot break down (far outside
// any calendar, as read from a damaged file), so such a time passes unshifted.
int GetLocalTimeOffset(int64_t utc);

// utc + 60 x GetLocalTimeOffset(utc).
int64_t UtcToLocalTime(int64_t utc);

// The main program's form: local - 60 x offset, the offset looked up with the
// local time itself (so within the offset's distance of a daylight-saving
// change the result is an hour off). 0 when the local time is not greater
// than 60 x the offset, so that "no time" (0) stays 0 east of UTC.
int64_t LocalToUtcTime(int64_t local);

// The instrument modules' and plug-ins' form: the same subtraction without
// the floor at 0.
int64_t LocalToUtcTimeUnfloored(int64_t local);

}  // namespace tz

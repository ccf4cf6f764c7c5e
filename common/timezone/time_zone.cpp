/*
 * Converts between UTC and local seconds through one offset lookup; both ways back to UTC look the
 * offset up with the local count, and LocalToUtcTime alone has a floor.
 */
#include "timezone/time_zone.h"

#include <ctime>

namespace tz {

static_assert(sizeof(time_t) == sizeof(int64_t), "times are 64-bit seconds");

int GetLocalTimeOffset(int64_t utc) {
    const time_t t = static_cast<time_t>(utc);
    struct tm local {};
    if (localtime_r(&t, &local) == nullptr) return 0;
    // tm_gmtoff is seconds east of UTC, so 28800 gives 480; the division drops odd seconds.
    return static_cast<int>(local.tm_gmtoff / 60);
}

int64_t UtcToLocalTime(int64_t utc) { return utc + 60 * static_cast<int64_t>(GetLocalTimeOffset(utc)); }

int64_t LocalToUtcTimeUnfloored(int64_t local) { return local - 60 * static_cast<int64_t>(GetLocalTimeOffset(local)); }

int64_t LocalToUtcTime(int64_t local) {
    const int64_t shift = 60 * static_cast<int64_t>(GetLocalTimeOffset(local));
    if (local <= shift) return 0;
    return local - shift;
}

}  // namespace tz

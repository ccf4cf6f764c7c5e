/*
 * Turns clock ticks into at most one save signal per visit to the chosen hour, remembered in one
 * flag.
 */
#include "shell/frame/core/auto_save_latch.h"

#include <ctime>

namespace frame {

Clock SystemClock() {
    return [] { return static_cast<int64_t>(std::time(nullptr)); };
}

int LocalHour(int64_t time) {
    const time_t t = static_cast<time_t>(time);
    struct tm local {};
    if (localtime_r(&t, &local) == nullptr) return -1;
    return local.tm_hour;
}

// With autoTime 3, acquiring ticks at 3:00:00 and 3:00:01 give true, then false.
bool AutoSaveLatch::Tick(int autoTime, bool acquiring) {
    if (LocalHour(clock_()) != autoTime) {
        done_ = false;
        return false;
    }
    if (done_ || !acquiring) return false;
    done_ = true;
    return true;
}

}  // namespace frame

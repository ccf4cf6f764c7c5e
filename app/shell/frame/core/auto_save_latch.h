#pragma once
// The once-a-second check of the automatic-save hour (timer 12): the save
// runs once in the chosen hour of each day, also in the hour the program
// starts in, and again only after the hour has been left. A tick while
// nothing acquires saves nothing and leaves the hour to the first tick that
// finds acquisition running.
#include <cstdint>
#include <functional>

namespace frame {

// Seconds since 1970 (UTC); the program passes the system clock, tests their own.
using Clock = std::function<int64_t()>;
Clock SystemClock();

// The local hour (0..23) of a time, -1 when it cannot be broken down.
int LocalHour(int64_t time);

class AutoSaveLatch {
public:
    explicit AutoSaveLatch(Clock clock) : clock_(std::move(clock)) {}

    // One tick with the chosen hour and whether anything acquires: true when
    // the automatic save is due now.
    bool Tick(int autoTime, bool acquiring);

private:
    Clock clock_;
    bool done_ = false;
};

}  // namespace frame

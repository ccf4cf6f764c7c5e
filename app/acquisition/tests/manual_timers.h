#pragma once
// Timers on a clock the test advances by hand: expiries are dispatched on the
// test's thread, in the order of their due times, without waiting.
#include <cstddef>
#include <cstdint>
#include <map>

#include "acquisition/timer_base.h"

namespace acquisition_test {

class ManualTimers final : public acquisition::TimerService {
public:
    // Milliseconds since the service was made.
    int64_t NowMs() const { return nowMs_; }
    // Moves the clock on, dispatching every expiry due on the way.
    void Advance(int64_t ms);
    // System timers running now.
    size_t SystemTimerCount() const { return timers_.size(); }

    // An expiry delivered although its timer was stopped meanwhile, as a
    // queued system message can be.
    void DeliverStale(int64_t systemId) { Dispatch(systemId); }
    int64_t LastSystemId() const { return nextId_ - 1; }

private:
    int64_t StartSystemTimer(unsigned periodMs) override;
    void StopSystemTimer(int64_t systemId) override;

    struct Timer {
        int64_t periodMs;
        int64_t dueMs;
    };
    std::map<int64_t, Timer> timers_;
    int64_t nowMs_ = 0;
    int64_t nextId_ = 1;
};

}  // namespace acquisition_test

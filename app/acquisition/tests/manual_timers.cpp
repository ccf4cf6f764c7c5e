/*
 * Keeps periodic timers in a map by id and fires them only as Advance steps the clock from one due
 * time to the next.
 */
#include "manual_timers.h"

#include <algorithm>

namespace acquisition_test {

int64_t ManualTimers::StartSystemTimer(unsigned periodMs) {
    const int64_t id = nextId_++;
    // A zero period would fire forever at one instant.
    const int64_t period = std::max<int64_t>(periodMs, 1);
    timers_[id] = Timer{period, nowMs_ + period};
    return id;
}

void ManualTimers::StopSystemTimer(int64_t systemId) { timers_.erase(systemId); }

void ManualTimers::Advance(int64_t ms) {
    const int64_t target = nowMs_ + ms;
    for (;;) {
        auto next = std::min_element(timers_.begin(), timers_.end(),
                                     [](const auto& a, const auto& b) { return a.second.dueMs < b.second.dueMs; });
        if (next == timers_.end() || next->second.dueMs > target) break;
        const int64_t id = next->first;
        nowMs_ = next->second.dueMs;
        // Rescheduled before the dispatch, because a handler that stops this timer erases the
        // entry `next` points to. A 10 ms timer advanced by 25 fires at 10 and 20.
        next->second.dueMs += next->second.periodMs;
        Dispatch(id);
    }
    nowMs_ = target;
}

}  // namespace acquisition_test

#pragma once
// Logical timers for objects without a window. An object derived from CMyTimer
// starts timers under ids of its own choosing (every instrument uses 20 and 21)
// and receives each expiry in its virtual OnTimer with that id. The timers run
// on the user-interface thread: they are started, stopped and dispatched only
// there, so nothing here is locked.
//
// A TimerService supplies the system timers and maps each one back to its owner
// and logical id; the program uses Qt's timers, tests a clock they advance by
// hand. An object stops all of its timers when it is destroyed, so no expiry
// ever reaches an object that is gone.
#include <cstdint>
#include <map>
#include <utility>

namespace acquisition {

class CMyTimer;

class TimerService {
public:
    virtual ~TimerService() = default;

    // Starts (or restarts) the owner's logical timer with this period.
    void Start(CMyTimer& owner, int logicalId, unsigned periodMs);
    // Stops it; false when it was not running.
    bool Stop(CMyTimer& owner, int logicalId);
    // Stops every timer of the owner.
    void StopAll(CMyTimer& owner);
    bool Running(const CMyTimer& owner, int logicalId) const;
    // The period of a running logical timer, 0 when it does not run.
    unsigned Period(const CMyTimer& owner, int logicalId) const;

protected:
    // A system timer expired: its owner's OnTimer runs with the logical id. A
    // system id no longer known (stopped while its expiry waited) calls nothing.
    void Dispatch(int64_t systemId);

    // The system's side: a new repeating timer and its id, and stopping one.
    virtual int64_t StartSystemTimer(unsigned periodMs) = 0;
    virtual void StopSystemTimer(int64_t systemId) = 0;

private:
    struct Entry {
        CMyTimer* owner;
        int logicalId;
        unsigned periodMs;
    };
    std::map<int64_t, Entry> owners_;                               // system id -> owner and logical id
    std::map<std::pair<const CMyTimer*, int>, int64_t> systemIds_;  // owner and logical id -> system id
};

class CMyTimer {
public:
    explicit CMyTimer(TimerService& timers) : timers_(timers) {}
    virtual ~CMyTimer();
    CMyTimer(const CMyTimer&) = delete;
    CMyTimer& operator=(const CMyTimer&) = delete;

    virtual void OnTimer(int /*logicalId*/) {}

    // Starts (or restarts) the logical timer.
    void SetTimer(int logicalId, unsigned periodMs) { timers_.Start(*this, logicalId, periodMs); }
    // 1 when the timer ran and was stopped, 0 when there was none.
    int KillTimer(int logicalId) { return timers_.Stop(*this, logicalId) ? 1 : 0; }
    bool TimerRunning(int logicalId) const { return timers_.Running(*this, logicalId); }

    TimerService& Timers() const { return timers_; }

private:
    TimerService& timers_;
};

}  // namespace acquisition

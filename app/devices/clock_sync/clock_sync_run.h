#pragma once
// A clock setting started from the window: the instruments are asked on a
// worker thread while the window thread waits in event loops of its own, so
// that the program keeps painting and a stop ends the run at once, however
// long the link would have waited for a silent instrument.
#include <QEventLoop>
#include <QObject>
#include <chrono>
#include <optional>
#include <thread>

#include "devices/clock_sync/clock_sync.h"

class QWidget;

namespace devices {

class ClockSyncRun {
public:
    // `progress` is called on the thread that made the run, in the order the
    // worker gave it.
    ClockSyncRun(ClockSyncPlan plan, ClockSyncProgress progress, const acquisition::CAnalyzerRegistry& registry);
    // A run still under way is stopped.
    ~ClockSyncRun();
    ClockSyncRun(const ClockSyncRun&) = delete;
    ClockSyncRun& operator=(const ClockSyncRun&) = delete;

    // Takes the events `flags` lets through until the run has ended, or for
    // at most `limit`. True when it has ended; the last progress was taken
    // before.
    bool Wait(QEventLoop::ProcessEventsFlags flags, std::optional<std::chrono::milliseconds> limit = std::nullopt);
    // Any thread: ends the run at once.
    void Stop() { stop_.Stop(); }
    // What was done: a run whose end Wait() has not seen (the program quits
    // meanwhile) is stopped first.
    ClockSyncOutcome Finish();

private:
    const ClockSyncPlan plan_;
    const ClockSyncProgress progress_;
    ClockSyncStop stop_;
    ClockSyncOutcome outcome_;
    QObject receiver_;
    // This thread's: the worker's end has been taken, and the wait under way.
    bool ended_ = false;
    QEventLoop* loop_ = nullptr;
    std::thread worker_;
};

// One instrument's clock, as single-device mode sets it: no window while the
// instrument answers at once; a wait longer than a moment shows a bar with
// 取消, which ends it.
ClockSyncOutcome SyncClockWaiting(const acquisition::CModuleList& ports, int portId, int instrumentId, QWidget* parent,
                                  const acquisition::CAnalyzerRegistry& registry = acquisition::g_AnalyzerRegistry());

}  // namespace devices

#pragma once
// The acquisition's logical timers on Qt's timers of the user-interface
// thread: each logical timer is one QObject timer, dispatched from the event
// loop to its owner.
#include <QObject>

#include "acquisition/timer_base.h"

namespace frame {

class QtTimerService final : public QObject, public acquisition::TimerService {
public:
    QtTimerService() = default;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    int64_t StartSystemTimer(unsigned periodMs) override;
    void StopSystemTimer(int64_t systemId) override;
};

}  // namespace frame

#include "shell/frame/qt_timer_service.h"

#include <QTimerEvent>
#include <algorithm>

namespace frame {

int64_t QtTimerService::StartSystemTimer(unsigned periodMs) {
    // Precise: the fetch period is what the user set, not a coarse 5% of it.
    return startTimer(static_cast<int>(std::max(periodMs, 1u)), Qt::PreciseTimer);
}

void QtTimerService::StopSystemTimer(int64_t systemId) { killTimer(static_cast<int>(systemId)); }

void QtTimerService::timerEvent(QTimerEvent* event) { Dispatch(event->timerId()); }

}  // namespace frame

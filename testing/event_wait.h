#pragma once
// Runs the window thread's event loop until a condition holds, as the program's
// own loop runs: asleep until an event comes. A loop that polled instead would
// keep a processor busy for the whole wait, and the simulated instrument and
// the tests beside it, which answer in real time, would wait for that processor.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

namespace testing_support {

// False once the deadline passed. A short timer wakes the loop to look at a
// condition that another thread changes without sending an event.
inline bool WaitFor(const std::function<bool()>& condition, int deadlineMs = 60000) {
    QElapsedTimer elapsed;
    elapsed.start();
    QTimer wake;
    wake.start(5);
    while (!condition()) {
        if (elapsed.elapsed() > deadlineMs) return false;
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

}  // namespace testing_support

#pragma once
// One offscreen QApplication per test process, and waiting for a condition
// while the event loop runs.
#include <QApplication>
#include <QElapsedTimer>
#include <cstdlib>
#include <functional>
#include <memory>

namespace frame_test {

class QtTest : public testing::Test {
protected:
    // Gone before the program exits: Qt's own globals must outlive it.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "shell_frame_tests";
        static char* argv[] = {name, nullptr};
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        application = std::make_unique<QApplication>(argc, argv);
    }
    static void TearDownTestSuite() { application.reset(); }

    // Runs the event loop until the condition holds; false after the deadline.
    static bool WaitFor(const std::function<bool()>& condition, int deadlineMs = 20000) {
        QElapsedTimer timer;
        timer.start();
        while (!condition()) {
            if (timer.elapsed() > deadlineMs) return false;
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }

    static inline std::unique_ptr<QApplication> application;
};

}  // namespace frame_test

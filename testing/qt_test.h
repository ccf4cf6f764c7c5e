#pragma once
// Offscreen Qt for tests: one QApplication per test suite, gone before the
// program exits (Qt's own globals, fonts among them, must outlive it), and a
// wait that runs the event loop until a condition holds. Only tests that link
// Qt include this.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <cstdlib>
#include <functional>
#include <memory>

namespace testing_support {

// Runs the event loop until the condition holds; false once the deadline passed.
inline bool WaitFor(const std::function<bool()>& condition, int deadlineMs = 60000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > deadlineMs) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

template <class Base = testing::Test>
class QtTest : public Base {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;  // QApplication keeps references to both
        static char name[] = "taveric-test";
        static char* argv[] = {name, nullptr};
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        application = std::make_unique<QApplication>(argc, argv);
    }
    static void TearDownTestSuite() { application.reset(); }

    static inline std::unique_ptr<QApplication> application;
};

}  // namespace testing_support

#pragma once
// One offscreen QApplication per test suite, gone before the program exits:
// Qt's own globals (fonts among them) must outlive it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <cstdlib>
#include <functional>
#include <memory>

namespace cfghost_testing {

template <class Base = testing::Test>
class QtTest : public Base {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "cfghost_tests";
        static char* argv[] = {name, nullptr};
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        application = std::make_unique<QApplication>(argc, argv);
    }
    static void TearDownTestSuite() { application.reset(); }

    static inline std::unique_ptr<QApplication> application;
};

// Runs the event loop until the condition holds or the deadline passes.
inline bool WaitFor(const std::function<bool()>& condition, int deadlineMs = 60000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > deadlineMs) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

inline std::string PluginPath(const char* build) {
    return std::string(TAVERIC_BIN_DIR) + "/ConfigPlugins/K04T77x_" + build + ".so";
}

}  // namespace cfghost_testing

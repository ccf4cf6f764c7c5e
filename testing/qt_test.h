#pragma once
// Offscreen Qt for tests: one QApplication per test suite, gone before the
// program exits (Qt's own globals, fonts among them, must outlive it), and the
// wait that runs the event loop until a condition holds (event_wait.h). Only
// tests that link Qt include this.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <memory>

#include "event_wait.h"

namespace testing_support {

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

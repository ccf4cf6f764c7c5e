#pragma once
#include "qt_test.h"
#include "shell/frame/core/program_texts.h"

namespace frame_test {

// Offscreen Qt with the program's texts in the lookup, as start-up has them.
class QtTest : public testing_support::QtTest<> {
protected:
    static void SetUpTestSuite() {
        testing_support::QtTest<>::SetUpTestSuite();
        frame::RegisterProgramTexts();
    }
};

using testing_support::WaitFor;

}  // namespace frame_test

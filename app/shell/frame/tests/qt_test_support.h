#pragma once
#include "qt_test.h"

namespace frame_test {

using QtTest = testing_support::QtTest<>;
using testing_support::WaitFor;

}  // namespace frame_test

#pragma once
// What the host's tests share: offscreen Qt and the paths of the two builds.
#include <string>

#include "qt_test.h"

namespace cfghost_testing {

using testing_support::QtTest;
using testing_support::WaitFor;

inline std::string PluginPath(const char* build) {
    return std::string(TAVERIC_BIN_DIR) + "/ConfigPlugins/K04T77x_" + build + ".so";
}

}  // namespace cfghost_testing

#pragma once
// What the host's tests share: offscreen Qt and the paths of the two builds.
#include <string>

#include "qt_test.h"

namespace cfghost_testing {

using testing_support::QtTest;
using testing_support::WaitFor;

// A plug-in file of the build: "K04T77x_en" and the like.
inline std::string PluginFile(const std::string& stem) {
    return std::string(TAVERIC_BIN_DIR) + "/ConfigPlugins/" + stem + ".so";
}

inline std::string PluginPath(const char* build) { return PluginFile(std::string("K04T77x_") + build); }

}  // namespace cfghost_testing

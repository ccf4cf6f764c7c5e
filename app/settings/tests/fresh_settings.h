#pragma once
// A fixture that starts each test without any settings file or folder, in the
// program folder and application-data folder the test main made for this process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace settings_tests {

inline void EmptyFolder(const std::string& folder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        std::filesystem::remove_all(entry.path(), ec);
}

class FreshSettings : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* variable : {"TAVERIC_PROGRAM_DIR", "XDG_DATA_HOME"}) {
            const char* folder = std::getenv(variable);
            ASSERT_TRUE(folder && *folder) << variable << " is set by the test main";
            EmptyFolder(folder);
        }
    }
};

}  // namespace settings_tests

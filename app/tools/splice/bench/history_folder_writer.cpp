// Writes the tests' standard folder of generated history files into the
// folder named by TAVERIC_HISTORY_FOLDER, for trying the file tools in the
// program by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "family_bench.h"
#include "history_folder.h"

namespace {

TEST(HistoryFolder, WritesTheStandardFolder) {
    const char* folder = std::getenv("TAVERIC_HISTORY_FOLDER");
    ASSERT_NE(folder, nullptr) << "name the folder in TAVERIC_HISTORY_FOLDER";
    plotparse_test::UseFixedTimeZone();
    const plotparse_test::InstalledFamilies families;
    const auto pattern = tools_testing::HistoryTemplate::FromSimulator();
    // A day ago, on the minute.
    const int64_t start = (std::time(nullptr) - 86400) / 60 * 60;
    ASSERT_TRUE(tools_testing::WriteFolder(pattern, folder, tools_testing::StandardFolder(start, pattern.Extension())));
}

}  // namespace

// Names, folders and ranges of saved history files, in UTC with the regional
// formats fixed to yyyy-MM-dd and HH:mm:ss.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "acquisition/history_saving.h"
#include "text/date_time_text.h"

namespace acquisition_test {
namespace {

using acquisition::AutomaticSaveRange;
using acquisition::HistoryFileName;
using acquisition::TimeRange;

// 2026-03-15 08:30:00 UTC.
constexpr int64_t kMorning = 1773563400;

// Fixes the time zone and the regional profile before each test, so that the names and ranges
// below can be written as literals whatever the machine's own settings.
class HistorySaving : public ::testing::Test {
protected:
    void SetUp() override {
        // tzset makes the C library take up the new TZ; the file names spell local time, so
        // another zone would shift their hours.
        setenv("TZ", "UTC", 1);
        tzset();
        const std::string profile = app_text::RegionalProfilePath();
        // An ofstream creates no folders, so the profile's must exist first. The temporary stream
        // closes at the end of its statement, which puts the text on disk before a test body runs.
        std::filesystem::create_directories(std::filesystem::path(profile).parent_path());
        std::ofstream(profile) << "[International]\nsShortDate=yyyy/MM/dd\nsTimeFormat=HH:mm:ss\n";
    }
};

// Kind 1 is named by the first time, kind 2 by the second, and kind 3 by a date and the hour
// argument: 23 gives "23" although both times are 08:30. Another kind gives an empty name. The
// profile's slashes and colons must come out as hyphens, since a slash would split the name into
// folders.
TEST_F(HistorySaving, FileNamesOfEachKind) {
    EXPECT_EQ(HistoryFileName(1, kMorning + 15, kMorning - 3600, 8, "HNA"), "DAT@2026-03-15 08-30-15.HNA");
    EXPECT_EQ(HistoryFileName(2, kMorning + 15, kMorning - 3600, 8, "HNA"), "BACKUP@2026-03-15 07-30-00.HNA");
    EXPECT_EQ(HistoryFileName(3, kMorning + 15, kMorning - 3600, 8, "HNA"), "AUTO@2026-03-15 08.HNA");
    EXPECT_EQ(HistoryFileName(3, kMorning, kMorning, 23, "dat"), "AUTO@2026-03-15 23.dat");
    EXPECT_EQ(HistoryFileName(4, kMorning, kMorning, 8, "dat"), "");
}

TEST_F(HistorySaving, FoldersOfBothModes) {
    EXPECT_EQ(acquisition::InstrumentSaveFolder("/d/", false, "P", "B"), "/d/");
    EXPECT_EQ(acquisition::InstrumentSaveFolder("/d", false, "P", "B"), "/d/");
    EXPECT_EQ(acquisition::InstrumentSaveFolder("/d/", true, "P", "B"), "/d/P/B/");
    // Names from the device database never leave the save folder.
    EXPECT_EQ(acquisition::InstrumentSaveFolder("/d/", true, "..", "a/../b"), "/d/_../a_.._b/");
    // A lone dot or an empty name would add no level of its own to the path, so each becomes a
    // real folder name.
    EXPECT_EQ(acquisition::InstrumentSaveFolder("/d/", true, ".", ""), "/d/_./_/");
    EXPECT_EQ(acquisition::FolderSafeName("锅炉 #1"), "锅炉 #1");
}

// Data that begins at or after today's save hour gives no range; one second earlier is enough for
// one. The one-day limit counts back from the last data time, 08:30, not from the save hour or the
// current time.
TEST_F(HistorySaving, AutomaticSaveRanges) {
    const int64_t eight = kMorning - 1800;  // 08:00:00 today
    struct Case {
        const char* what;
        int autoTime;
        int64_t first, last;
        std::optional<TimeRange> range;
    } cases[] = {
        {"data since 08:30, save hour 08: nothing", 8, kMorning, kMorning + 600, std::nullopt},
        {"data since 08:00 exactly: nothing", 8, eight, kMorning, std::nullopt},
        {"data since 07:59:59", 8, eight - 1, kMorning,
         TimeRange{static_cast<uint32_t>(eight - 1), static_cast<uint32_t>(kMorning)}},
        {"more than a day: the last day only", 8, eight - 3 * 86400, kMorning,
         TimeRange{static_cast<uint32_t>(kMorning - 86400), static_cast<uint32_t>(kMorning)}},
        {"a later save hour today", 20, kMorning, kMorning + 60,
         TimeRange{static_cast<uint32_t>(kMorning), static_cast<uint32_t>(kMorning + 60)}},
    };
    for (const Case& c : cases) {
        // The current time passed is 08:31, so save hour 8 has gone by and 20 is still ahead.
        EXPECT_EQ(AutomaticSaveRange(kMorning + 60, c.autoTime, c.first, c.last), c.range) << c.what;
    }
}

}  // namespace
}  // namespace acquisition_test

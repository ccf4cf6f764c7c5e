// The upload's rules without an instrument: the order and the cap of the file
// list, the picked time range, and names that never replace an earlier upload.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "devices/upload/history_listing.h"
#include "devices/upload/history_upload.h"
#include "devices/upload/upload_range.h"
#include "platform/folders.h"
#include "text/date_time_text.h"

namespace devices {
namespace {

namespace fs = std::filesystem;

// A span counts as a duplicate only when both its start and its end match: 300 to 400 is reported
// twice and listed once, while 350 to 400 shares just the end and stays.
TEST(HistoryListing, NewestFirstEachSpanOnceUnreadableSkipped) {
    // Instrument indexes, oldest first: 0, 1 (unreadable), 2, 3 = 2 again, 4
    // with 2's end but its own start.
    const std::vector<std::optional<HistoryFileEntry>> byIndex{
        HistoryFileEntry{100, 200, 0}, std::nullopt, HistoryFileEntry{300, 400, 1}, HistoryFileEntry{300, 400, 1},
        HistoryFileEntry{350, 400, 2}};
    // at() throws for an index outside 0 to 4, so a listing that asks past the reported count
    // fails here.
    const auto files = ListHistoryFiles(5, [&](int index) { return byIndex.at(static_cast<size_t>(index)); });
    EXPECT_EQ(files, (std::vector<HistoryFileEntry>{{350, 400, 2}, {300, 400, 1}, {100, 200, 0}}));
}

TEST(HistoryListing, AFileCountBeyondTheTableIsCutAndNotAskedFor) {
    int asked = 0;
    // Each index gives a span of its own, so no entry is lost as a duplicate and the size checked
    // below is the cap alone.
    const auto files = ListHistoryFiles(70000, [&](int index) {
        ++asked;
        return std::optional<HistoryFileEntry>({static_cast<uint32_t>(index), static_cast<uint32_t>(index + 1), 0});
    });
    ASSERT_EQ(files.size(), static_cast<size_t>(kMaxHistoryFiles));
    EXPECT_EQ(asked, kMaxHistoryFiles);
    // The cut falls on the old end: the last index, 69999, is still read and comes first.
    EXPECT_EQ(files.front().start, 69999u);
}

class Range : public ::testing::Test {
protected:
    void SetUp() override {
        // POSIX writes the offset with the sign reversed, so CST-8 means UTC+8. tzset() makes the
        // C library take up the new value.
        setenv("TZ", "CST-8", 1);
        tzset();
    }
    // Instrument time is counted as if its local clock were UTC; the true UTC second is 8 * 3600
    // less, 1773540000.
    static constexpr uint32_t kTen = 1773568800;  // 2026-03-15 10:00:00 instrument-local
};

TEST_F(Range, TheInitialPickIsTheLastHourOrTheWholeShorterFile) {
    const int64_t eight = 8 * 3600;
    // The file spans 10:00 to 14:00 on the instrument, so the pick is 13:00 to 14:00, handed back
    // in UTC.
    EXPECT_EQ(InitialPick(kTen, kTen + 4 * 3600), (PickedRange{kTen + 3 * 3600 - eight, kTen + 4 * 3600 - eight}));
    EXPECT_EQ(InitialPick(kTen, kTen + 1800), (PickedRange{kTen - eight, kTen + 1800 - eight}));
}

TEST_F(Range, APickOutsideTheFileOrBackwardsIsRefused) {
    struct Case {
        int64_t from, to;
        bool accepted;
    };
    // Both ends of the file are inclusive and an empty pick is allowed; one second beyond either
    // end is refused. Pick and file are on the same clock here, with no shift of eight hours.
    const Case cases[] = {
        {kTen, kTen + 3600, true},       {kTen - 1, kTen + 60, false},   {kTen, kTen + 3601, false},
        {kTen + 600, kTen + 300, false}, {kTen + 300, kTen + 300, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckedPick(kTen, kTen + 3600, c.from, c.to).has_value(), c.accepted) << c.from << " " << c.to;
    }
}

TEST_F(Range, ThePickMovesOntoTheFilesRecordGrid) {
    // A file of records every 60 s from 10:00:10 to 11:00:40.
    const uint32_t start = kTen + 10, end = kTen + 3640;
    // The two bounds round up on different grids. The start counts from the first record: 10, 70,
    // 130, so 100 becomes 130. The end counts back from the last: 3640 less ten steps of 60 is
    // 3040, the first point at or after 3000.
    EXPECT_EQ(AlignedPick(start, end, {kTen + 100, kTen + 3000}, 60), (PickedRange{kTen + 130, kTen + 3040}));
    EXPECT_EQ(AlignedPick(start, end, {start, end}, 60), (PickedRange{start, end}));
    // A start between the end's grid points never passes the end.
    EXPECT_EQ(AlignedPick(start, end, {end - 10, end}, 60), (PickedRange{end, end}));
    // An interval of 0 gives no grid, so the pick comes back unchanged.
    EXPECT_EQ(AlignedPick(start, end, {kTen + 100, kTen + 3000}, 0), (PickedRange{kTen + 100, kTen + 3000}));
}

TEST(UploadNames, ATakenNameGetsACounterAndNothingIsReplaced) {
    const fs::path folder = fs::path(platform::ApplicationDataFolder()) / "names";
    fs::create_directories(folder);
    const int64_t last = 1773541230;
    const std::string first = UniqueUploadPath(folder.string(), last, "VGY");
    EXPECT_EQ(fs::path(first).filename().string(), "UPLOAD@" + app_text::FormatDateTimeText(last, true) + ".VGY");
    // The name is taken only once a file exists on disk; the temporary stream creates and closes
    // it within this statement.
    std::ofstream(first) << "earlier";
    // The trailing slash must still lead to the same folder and so to the same clash.
    const std::string second = UniqueUploadPath(folder.string() + "/", last, "VGY");
    EXPECT_EQ(fs::path(second).filename().string(), "UPLOAD@" + app_text::FormatDateTimeText(last, true) + " (2).VGY");
    std::ofstream(second) << "earlier too";
    EXPECT_NE(UniqueUploadPath(folder.string(), last, "VGY"), second);
}

TEST(UploadNames, TheFileKeyRuleNamesItsModels) {
    // The model code is found inside a longer identity text, not only at its beginning.
    EXPECT_TRUE(KeysFilesByEnd("xxZJF6yy"));
    EXPECT_TRUE(KeysFilesByEnd("H7DJ813"));
    EXPECT_FALSE(KeysFilesByEnd("Y8BS574"));
}

}  // namespace
}  // namespace devices

// The rules that put a chosen range on a file's record grid, and ranges saved
// from a generated file, opened again through the analyzer and compared with
// the records the generator wrote.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <algorithm>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "family_bench.h"
#include "history_folder_test.h"
#include "tools/save_range/save_range.h"

namespace save_range {
namespace {

namespace fs = std::filesystem;

TEST(SaveRangeRules, TheRangeMovesOntoTheRecordGrid) {
    // Records at 0, 10, ..., 1000.
    const struct {
        int64_t start, end, interval;
        RangeRefusal refusal;
        int64_t savedStart, savedEnd;
    } cases[] = {
        {0, 1000, 10, RangeRefusal::kNone, 0, 1000},
        {30, 30, 10, RangeRefusal::kNone, 30, 30},  // one record
        {3, 57, 10, RangeRefusal::kNone, 10, 50},   // both ends between records
        {5, 25, 10, RangeRefusal::kNone, 10, 20},   // 2r = I stays on the grid too
        {3, 3, 10, RangeRefusal::kNoRecord, 0, 0},  // no record inside
        {3, 9, 10, RangeRefusal::kNoRecord, 0, 0},
        {20, 10, 10, RangeRefusal::kStartAfterEnd, 0, 0},
        {-10, 10, 10, RangeRefusal::kStartBeforeFirst, 0, 0},
        {10, 1001, 10, RangeRefusal::kEndAfterLast, 0, 0},
        {10, 20, 0, RangeRefusal::kNoInterval, 0, 0},
        {10, 20, -5, RangeRefusal::kNoInterval, 0, 0},
    };
    for (const auto& c : cases) {
        const SaveRange range = SnapSaveRange(c.start, c.end, 0, 1000, c.interval);
        EXPECT_EQ(range.refusal, c.refusal) << c.start << ".." << c.end;
        if (c.refusal == RangeRefusal::kNone) {
            EXPECT_EQ(range.start, c.savedStart) << c.start << ".." << c.end;
            EXPECT_EQ(range.end, c.savedEnd) << c.start << ".." << c.end;
        }
    }
}

class SaveRangeFile : public tools_testing::HistoryFolderSuite<::testing::Test> {
protected:
    static constexpr int64_t kStart = 1'700'000'040;

    void SetUp() override {
        folder = plotparse_test::DataPath(::testing::UnitTest::GetInstance()->current_test_info()->name());
        shape = {"source." + pattern->Extension(), kStart, 60, 100, 3};
        ASSERT_TRUE(tools_testing::WriteFolder(*pattern, folder, {shape}));
        data = families->NewManager();
        ASSERT_TRUE(data->OpenFile(folder + "/" + shape.name));
    }

    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string folder;
    tools_testing::FileShape shape;
    std::shared_ptr<acquisition::CDataManager> data;
};

TEST_F(SaveRangeFile, ASavedRangeHoldsExactlyItsRecords) {
    const _tagDevConfig& config = *data->Config();
    const SaveRange range = SnapSaveRange(kStart + 10 * 60 + 1, kStart + 20 * 60 + 59, config.FirstTime,
                                          config.LastTime, config.RecordInterval);
    ASSERT_EQ(range.refusal, RangeRefusal::kNone);
    const std::string path = folder + "/part." + pattern->Extension();
    ASSERT_EQ(SaveRangeAs(*data, path, range), SaveRangeResult::kSaved);
    auto saved = families->NewManager();
    ASSERT_TRUE(saved->OpenFile(path));
    EXPECT_EQ(saved->Config()->FirstTime, kStart + 11 * 60);
    EXPECT_EQ(saved->Config()->LastTime, kStart + 20 * 60);
    std::vector<uint8_t> records(pattern->RecordSize() * 10);
    ASSERT_EQ(saved->Analyzer()->ReadRawData(0, static_cast<uint32_t>(records.size() + 1), records.data()),
              static_cast<int>(records.size()));
    for (int k = 0; k < 10; ++k) {
        const std::vector<uint8_t> expected =
            tools_testing::GeneratedRecord(shape.seed, kStart + (11 + k) * 60, pattern->Channels());
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), records.begin() + k * pattern->RecordSize())) << k;
    }
    // A new file's mode, as any file the program writes; nothing but the two
    // files is left in the folder.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(fs::status(path).permissions(), static_cast<fs::perms>(0666 & ~mask));
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"part." + pattern->Extension(), shape.name}));
}

TEST_F(SaveRangeFile, AFailedSaveIsReportedAndLeavesNothing) {
    const SaveRange range{RangeRefusal::kNone, kStart, kStart + 60};
    EXPECT_EQ(SaveRangeAs(*data, folder + "/missing/part." + pattern->Extension(), range), SaveRangeResult::kFailed);
    // A range outside the records: the analyzer writes nothing.
    EXPECT_EQ(
        SaveRangeAs(*data, folder + "/late." + pattern->Extension(), {RangeRefusal::kNone, kStart - 600, kStart - 60}),
        SaveRangeResult::kFailed);
    EXPECT_EQ(FolderNames(), std::vector<std::string>{shape.name});
}

// The open file, by its name or by another, is refused and left as it was:
// its records outside the range would be gone.
TEST_F(SaveRangeFile, TheOpenFileIsRefusedAndLeftUnchanged) {
    const std::string open = folder + "/" + shape.name;
    const std::string link = folder + "/link." + pattern->Extension();
    fs::create_symlink(shape.name, link);
    const auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = bytes(open);
    const SaveRange range{RangeRefusal::kNone, kStart + 600, kStart + 1200};
    for (const std::string& target : {open, link, folder + "/./" + shape.name}) {
        EXPECT_EQ(SaveRangeAs(*data, target, range), SaveRangeResult::kOpenFile) << target;
    }
    EXPECT_EQ(bytes(open), before);
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"link." + pattern->Extension(), shape.name}));
    // The open file still reads every record.
    EXPECT_EQ(data->Config()->LastTime, kStart + 99 * 60);
}

}  // namespace
}  // namespace save_range

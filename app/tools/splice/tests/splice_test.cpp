// Splicing folders of generated history files: which files chain for each gap
// limit, what a splice writes (reopened through the analyzer and compared
// record by record with what the inputs say it must hold), and that a refused,
// failed or cancelled splice leaves nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "family_bench.h"
#include "history_folder_test.h"
#include "tools/splice/splice_session.h"

namespace splice {
namespace {

namespace fs = std::filesystem;
using acquisition::CDataManager;
using tools_testing::FileShape;

constexpr int64_t kStart = 1'700'000'040;  // on a minute

class SpliceFolder : public tools_testing::HistoryFolderSuite<::testing::Test> {
protected:
    void SetUp() override {
        folder = plotparse_test::DataPath(::testing::UnitTest::GetInstance()->current_test_info()->name());
        shapes = tools_testing::StandardFolder(kStart, pattern->Extension());
        ASSERT_TRUE(tools_testing::WriteFolder(*pattern, folder, shapes));
    }

    std::shared_ptr<CDataManager> Open(const std::string& name) {
        auto data = families->NewManager();
        EXPECT_TRUE(data->OpenFile(Path(name))) << name;
        return data;
    }
    std::unique_ptr<SpliceSession> Session(const std::string& name, int gapChoice = 0) {
        auto session = std::make_unique<SpliceSession>(Open(name), [] { return families->NewManager(); });
        session->Rebuild(gapChoice);
        return session;
    }
    std::string Path(const std::string& name) const { return (fs::path(folder) / name).string(); }
    std::string Name(char letter) const { return std::string(1, letter) + "." + pattern->Extension(); }
    const FileShape& Shape(char letter) const {
        for (const FileShape& shape : shapes) {
            if (shape.name == Name(letter)) return shape;
        }
        throw std::runtime_error("no such file");
    }

    static std::string Letters(const SpliceSession& session) {
        std::string letters;
        for (const ChainRow& row : session.Rows()) letters += row.name[0];
        return letters;
    }

    // What the splice of these files (in time order) must hold: each time on
    // the grid from the first file's start to the latest end takes the record
    // of the first file in the list that holds it, else the filler.
    std::vector<uint8_t> ExpectedRecords(const std::string& letters) const {
        int64_t from = Shape(letters[0]).firstTime;
        int64_t to = from;
        for (char letter : letters) {
            const FileShape& shape = Shape(letter);
            to = std::max(to, shape.firstTime + static_cast<int64_t>(shape.count - 1) * shape.interval);
        }
        const uint32_t filler = FillerWord(pattern->Extension());
        std::vector<uint8_t> bytes;
        for (int64_t t = from; t <= to; t += 60) {
            std::vector<uint8_t> record(pattern->RecordSize());
            bool found = false;
            for (char letter : letters) {
                const FileShape& shape = Shape(letter);
                if (t >= shape.firstTime && t < shape.firstTime + static_cast<int64_t>(shape.count) * shape.interval) {
                    const std::vector<uint8_t> values =
                        tools_testing::GeneratedRecord(shape.seed, t, pattern->Channels());
                    std::copy(values.begin(), values.end(), record.begin());
                    found = true;
                    break;
                }
            }
            if (!found) {
                for (size_t i = 0; i < record.size(); ++i) record[i] = static_cast<uint8_t>(filler >> (8 * (i % 4)));
            }
            bytes.insert(bytes.end(), record.begin(), record.end());
        }
        return bytes;
    }

    // The records of a file as its analyzer reads them.
    std::vector<uint8_t> RecordsOf(const std::string& path) {
        auto data = families->NewManager();
        EXPECT_TRUE(data->OpenFile(path)) << path;
        std::vector<uint8_t> bytes;
        uint8_t block[4096];
        for (uint32_t offset = 0;; offset += sizeof block) {
            const int read = data->Analyzer()->ReadRawData(offset, sizeof block, block);
            bytes.insert(bytes.end(), block, block + std::max(read, 0));
            if (read < static_cast<int>(sizeof block)) break;
        }
        return bytes;
    }

    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string folder;
    std::vector<FileShape> shapes;
};

TEST_F(SpliceFolder, TheChainFollowsTheGapLimit) {
    // From C: B ends 10 records (600 s) before C, D overlaps C, E lies inside
    // D, F starts 60 records (3600 s) after D, X has another configuration.
    const struct {
        int choice;
        const char* chain;
    } cases[] = {
        {0, "ABCDF"}, {1, "CD"}, {2, "ABCD"}, {3, "ABCD"}, {4, "ABCDF"}, {10, "ABCDF"}, {99, "ABCDF"},
    };
    for (const auto& c : cases) {
        const auto session = Session(Name('C'), c.choice);
        EXPECT_EQ(Letters(*session), c.chain) << "gap choice " << c.choice;
        EXPECT_EQ(session->Rows()[static_cast<size_t>(session->BaseRow())].name, Name('C'));
    }
}

TEST_F(SpliceFolder, SplicingAllWritesEveryRecordOnceAndFillsTheGaps) {
    const auto session = Session(Name('C'));
    session->SpliceAll();
    ASSERT_TRUE(session->CanSave());
    const std::string target = Path("joined." + pattern->Extension());
    std::vector<std::pair<uint64_t, uint64_t>> progress;
    ASSERT_EQ(
        WriteSplicedFile(
            session->Plan(target), [&](uint64_t done, uint64_t total) { progress.emplace_back(done, total); }, nullptr),
        SpliceResult::kWritten);
    ASSERT_FALSE(progress.empty());
    EXPECT_GT(progress.front().first, 0u);
    EXPECT_EQ(progress.back().first, progress.back().second);
    EXPECT_EQ(RecordsOf(target), ExpectedRecords("ABCDF"));
    const auto joined = Open("joined." + pattern->Extension());
    EXPECT_EQ(joined->Config()->FirstTime, Shape('A').firstTime);
    EXPECT_EQ(joined->Config()->LastTime, Shape('F').firstTime + 19 * 60);
    EXPECT_FALSE(fs::exists(session->HeaderPath()));
}

TEST_F(SpliceFolder, StepsAddOneFileOnEachSide) {
    const auto session = Session(Name('C'));
    EXPECT_TRUE(session->CanSplicePrevious());
    EXPECT_FALSE(session->CanSave());
    session->SplicePrevious();
    session->SpliceNext();
    EXPECT_EQ(session->Rows()[1].mark, RowMark::kSpliced);
    EXPECT_EQ(session->Rows()[2].mark, RowMark::kBase);
    EXPECT_TRUE(session->Rows()[3].highlighted);
    EXPECT_FALSE(session->Rows()[0].highlighted);
    const std::string target = Path("steps." + pattern->Extension());
    ASSERT_EQ(WriteSplicedFile(session->Plan(target), nullptr, nullptr), SpliceResult::kWritten);
    EXPECT_EQ(RecordsOf(target), ExpectedRecords("BCD"));
}

TEST_F(SpliceFolder, ACoveredOpenFileGivesWayToTheFileThatContainsIt) {
    const auto session = Session(Name('E'));
    EXPECT_EQ(Letters(*session), "ABCDEF");
    session->SpliceAll();
    EXPECT_EQ(session->Rows()[3].mark, RowMark::kBase);
    EXPECT_EQ(session->Rows()[4].mark, RowMark::kNone);
    const std::string target = Path("covered." + pattern->Extension());
    ASSERT_EQ(WriteSplicedFile(session->Plan(target), nullptr, nullptr), SpliceResult::kWritten);
    EXPECT_EQ(RecordsOf(target), ExpectedRecords("ABCDF"));
}

TEST_F(SpliceFolder, AFileOffTheGridIsRefusedAndNothingIsWritten) {
    const int64_t last = Shape('F').firstTime + 19 * 60;
    ASSERT_TRUE(pattern->Write(folder, {"Y." + pattern->Extension(), last + 90, 60, 10, 8}));
    const auto session = Session(Name('F'));
    EXPECT_EQ(Letters(*session), "ABCDFY");
    session->SpliceNext();
    const auto before = FolderNames();
    EXPECT_EQ(WriteSplicedFile(session->Plan(Path("off.x")), nullptr, nullptr), SpliceResult::kOffGrid);
    EXPECT_EQ(FolderNames(), before);
}

TEST_F(SpliceFolder, CancelAndFailuresLeaveNoFile) {
    const auto session = Session(Name('C'));
    session->SpliceAll();
    const auto before = FolderNames();
    std::atomic<bool> cancel{true};
    EXPECT_EQ(WriteSplicedFile(session->Plan(Path("cancelled.x")), nullptr, &cancel), SpliceResult::kCancelled);
    EXPECT_EQ(WriteSplicedFile(session->Plan(Path("missing/folder.x")), nullptr, nullptr), SpliceResult::kWriteFailed);
    EXPECT_EQ(FolderNames(), before);
    // The open file and every candidate are refused as the target.
    EXPECT_TRUE(session->IsRefusedTarget(Path(Name('C'))));
    EXPECT_TRUE(session->IsRefusedTarget(Path(Name('A'))));
    EXPECT_TRUE(session->IsRefusedTarget(folder + "/./" + Name('F')));
    EXPECT_FALSE(session->IsRefusedTarget(Path("new." + pattern->Extension())));
}

TEST_F(SpliceFolder, ARecordIntervalOfZeroIsRefusedBeforeAnythingIsWritten) {
    // The family analyzers refuse such files when they open; the writer
    // refuses a plan without an interval whatever analyzer made it.
    const auto session = Session(Name('C'));
    session->SpliceAll();
    SplicePlan plan = session->Plan(Path("zero.x"));
    plan.interval = 0;
    const auto before = FolderNames();
    EXPECT_EQ(WriteSplicedFile(plan, nullptr, nullptr), SpliceResult::kNoInterval);
    EXPECT_EQ(FolderNames(), before);
}

TEST(SpliceFiller, HwqFilesGetTheFloatFillerOthersTheRawCode) {
    EXPECT_EQ(FillerWord("HWQ"), 0xE0AD78ECu);
    EXPECT_EQ(FillerWord("hwq"), 0x86868686u);
    EXPECT_EQ(FillerWord("VGY"), 0x86868686u);
}

TEST(SpliceChain, TheGapLimitHoldsToTheSecond) {
    // The chain's first record at 10000, interval 10: a file ending 3600 s
    // plus one interval before it chains with "1小时", one a second earlier not.
    for (const auto& [last, chained] : std::map<int64_t, bool>{{10000 - 10 - 3600, true}, {10000 - 10 - 3601, false}}) {
        const std::vector<FileSpan> spans = {{0, last}, {10000, 20000}};
        EXPECT_EQ(ScanChain(spans, 1, 10, GapLimitSeconds(4)).chained[0], chained) << last;
    }
    // Equal spans: the later one in order stays, the other is covered.
    const Chain equal = ScanChain({{0, 100}, {0, 100}}, 1, 10, 0);
    EXPECT_TRUE(equal.covered[0]);
    EXPECT_FALSE(equal.chained[0]);
}

}  // namespace
}  // namespace splice

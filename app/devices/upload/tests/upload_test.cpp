// The upload run against a simulated Y8BS574 through the real family analyzer:
// the instrument's recorded history listed, copied, saved and opened again as
// the program opens a file. The instrument keeps one stretch of history; a
// scripted source around it reports several files inside that stretch and
// fails or cancels where a test asks.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <set>

#include "acquisition/acquisition_texts.h"
#include "acquisition/data_folders.h"
#include "devices/upload/device_tool_texts.h"
#include "devices/upload/history_upload.h"
#include "family_bench.h"
#include "file_size_limit.h"
#include "platform/folders.h"
#include "sim/models.h"
#include "sim_link.h"

namespace devices {
namespace {

namespace fs = std::filesystem;
using plotparse_test::InstalledFamilies;

// The simulated Y8BS574 records every 60 s up to its clock, 2026-03-15
// 10:20:30 instrument time (UTC+8).
constexpr uint32_t kClock = 1773570030;
constexpr uint32_t kInterval = 60;

class ScriptedHistory final : public HistorySource {
public:
    ScriptedHistory(std::unique_ptr<HistorySource> real, std::vector<HistoryFileEntry> files)
        : real_(std::move(real)), files_(std::move(files)) {}

    int Open() override { return real_->Open(); }
    std::string OpenFailureDetail() override { return real_->OpenFailureDetail(); }
    void Close() override { real_->Close(); }
    std::string ReadIdentity() override { return real_->ReadIdentity(); }
    bool CreateStore(const std::string& identity) override { return real_->CreateStore(identity); }
    int FileCount() override { return files_.empty() ? real_->FileCount() : static_cast<int>(files_.size()); }
    bool FileInfo(int index, uint32_t* startEnd) override {
        if (files_.empty()) return real_->FileInfo(index, startEnd);
        startEnd[0] = files_.at(static_cast<size_t>(index)).start;
        startEnd[1] = files_.at(static_cast<size_t>(index)).end;
        return true;
    }
    int FileType() override { return real_->FileType(); }
    int UploadFile(uint64_t start, std::atomic<int>* progress, std::atomic<int>* cancel) override {
        return real_->UploadFile(start, progress, cancel);
    }
    int UploadRange(uint64_t key, int type, uint64_t from, uint64_t to, std::atomic<int>* progress,
                    std::atomic<int>* cancel) override {
        ranges.emplace_back(from, to);
        if (failOnce.erase(key)) return 1;
        if (cancelAt == key) *cancel = 1;
        return real_->UploadRange(key, type, from, to, progress, cancel);
    }
    const _tagDevConfig* Config() override { return real_->Config(); }
    acquisition::FileFault StoreFault() override { return real_->StoreFault(); }
    bool Save(const std::string& path) override { return real_->Save(path); }
    std::string FileExtension() override { return real_->FileExtension(); }
    void Reset() override { real_->Reset(); }

    std::set<uint64_t> failOnce;  // file keys (starts) whose next copy fails
    uint64_t cancelAt = 0;        // the user cancels during this file's copy
    std::vector<std::pair<uint64_t, uint64_t>> ranges;

private:
    std::unique_ptr<HistorySource> real_;
    std::vector<HistoryFileEntry> files_;
};

class Recorder final : public UploadObserver {
public:
    void RowChanged(int row, RowStatus status) override { last[row] = status; }
    void Saved(int row, std::string path) override { saved.emplace_back(row, std::move(path)); }
    std::map<int, RowStatus> last;
    std::vector<std::pair<int, std::string>> saved;
};

class Upload : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        plotparse_test::UseFixedTimeZone();
        families = new InstalledFamilies;
    }
    static void TearDownTestSuite() {
        delete families;
        families = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(app_text::RegisterTextTable(DeviceToolTexts()));
        ASSERT_TRUE(app_text::RegisterTextTable(acquisition::AcquisitionTexts()));
        sim::FindModel("Y8BS574")->configure(slave);
        server = sim::Server::StartTcp(slave);
        settings.folder = (fs::path(platform::ApplicationDataFolder()) / "QVX" / "Uploads").string();
        // The folder is the process's: each test counts only its own files.
        fs::remove_all(settings.folder);
    }

    // An upload over the instrument, listing these files (oldest index
    // first), or the instrument's own list when none are given.
    HistoryUpload& Make(std::vector<HistoryFileEntry> files = {}) {
        auto real =
            std::make_unique<InstrumentHistory>(testing_support::LinkParamFor(*server), 1, 1, families->registry());
        auto scriptedSource = std::make_unique<ScriptedHistory>(std::move(real), std::move(files));
        scripted = scriptedSource.get();
        upload = std::make_unique<HistoryUpload>(std::move(scriptedSource));
        return *upload;
    }

    // Opens a saved file as the program opens one; its first and last record
    // times and record count.
    static std::tuple<uint32_t, uint32_t, uint32_t> Opened(const std::string& path) {
        const auto file = families->NewManager();
        EXPECT_TRUE(file->OpenFile(path)) << path;
        if (!file->Config()) return {};
        const _tagDevConfig& config = *file->Config();
        const int size = file->Analyzer()->GetRecordSize();
        std::vector<uint8_t> raw(1 << 16);
        const int bytes = file->Analyzer()->ReadRawData(0, static_cast<uint32_t>(raw.size()), raw.data());
        return {config.FirstTime, config.LastTime, size > 0 ? static_cast<uint32_t>(bytes / size) : 0};
    }

    size_t FilesInFolder() const {
        std::error_code error;
        size_t count = 0;
        for (const auto& entry : fs::directory_iterator(settings.folder, error)) count += entry.is_regular_file();
        return count;
    }

    // The temporary stores ("temp<N>.tmp") in their folder.
    static size_t StoresLeft() {
        std::error_code error;
        size_t count = 0;
        for (const auto& entry : fs::directory_iterator(acquisition::TempStoreFolder(), error)) {
            const std::string name = entry.path().filename().string();
            count += name.starts_with("temp") && name.ends_with(".tmp");
        }
        return count;
    }

    static InstalledFamilies* families;
    sim::Slave slave{1};
    std::unique_ptr<sim::Server> server;
    std::unique_ptr<HistoryUpload> upload;
    ScriptedHistory* scripted = nullptr;
    UploadSettings settings;
    Recorder recorder;
};
InstalledFamilies* Upload::families = nullptr;

// Three files inside the instrument's history: an old one, and two that end
// at its clock, the later of them reported twice.
const HistoryFileEntry kOld{kClock - 7200, kClock - 5400, 0};
const HistoryFileEntry kHour{kClock - 3600, kClock, 0};
const HistoryFileEntry kHalf{kClock - 1800, kClock, 0};
const std::vector<HistoryFileEntry> kThreeFiles{kOld, kHour, kHalf, kHalf};

TEST_F(Upload, TheInstrumentsOwnListHasItsOneFileEndingAtItsClock) {
    HistoryUpload& run = Make();
    const ListOutcome listed = run.List();
    EXPECT_TRUE(listed.listed);
    EXPECT_EQ(listed.messageId, 0);
    ASSERT_EQ(run.Files().size(), 1u);
    EXPECT_EQ(run.Files()[0].end, kClock);
    EXPECT_EQ(run.Identity().substr(0, 7), "Y8BS574");
}

TEST_F(Upload, TheListIsNewestFirstWithADuplicateOnce) {
    HistoryUpload& run = Make(kThreeFiles);
    ASSERT_TRUE(run.List().listed);
    EXPECT_EQ(run.Files(), (std::vector<HistoryFileEntry>{kHalf, kHour, kOld}));
}

TEST_F(Upload, TwoFilesWithTheSameEndAreBothKeptAndOpen) {
    HistoryUpload& run = Make(kThreeFiles);
    ASSERT_TRUE(run.List().listed);
    const RunOutcome outcome = run.Upload({0, 1}, settings, recorder);
    EXPECT_EQ(outcome.end, RunEnd::Completed);
    EXPECT_EQ(outcome.messageId, IDS_UPLOAD_DONE);
    ASSERT_EQ(recorder.saved.size(), 2u);
    EXPECT_NE(recorder.saved[0].second, recorder.saved[1].second);
    EXPECT_EQ(FilesInFolder(), 2u);
    EXPECT_EQ(recorder.last[0], RowStatus::Done);
    EXPECT_EQ(recorder.last[1], RowStatus::Done);
    // Instrument time is UTC+8; each file holds its whole span.
    const uint32_t eight = 8 * 3600;
    EXPECT_EQ(Opened(recorder.saved[0].second),
              std::make_tuple(kHalf.start - eight, kHalf.end - eight, 1800 / kInterval + 1));
    EXPECT_EQ(Opened(recorder.saved[1].second),
              std::make_tuple(kHour.start - eight, kHour.end - eight, 3600 / kInterval + 1));
}

// The store a listing or an upload reads the instrument's files into goes
// when it ends, and its temporary file with it, however the upload ended.
TEST_F(Upload, AListingAndAnUploadLeaveNoStoreBehind) {
    HistoryUpload& run = Make(kThreeFiles);
    ASSERT_TRUE(run.List().listed);
    EXPECT_EQ(StoresLeft(), 0u) << "after the listing";
    scripted->failOnce = {kOld.start};
    EXPECT_EQ(run.Upload({0, 2}, settings, recorder).end, RunEnd::PartlyFailed);
    EXPECT_EQ(StoresLeft(), 0u) << "after a run with a failed file";
    scripted->cancelAt = kHour.start;
    EXPECT_EQ(run.Upload({1}, settings, recorder).end, RunEnd::Cancelled);
    EXPECT_EQ(StoresLeft(), 0u) << "after a cancelled run";
    EXPECT_EQ(run.Upload({2}, settings, recorder).end, RunEnd::Completed);
    EXPECT_EQ(StoresLeft(), 0u) << "after a completed run";
    EXPECT_EQ(FilesInFolder(), 2u);
}

TEST_F(Upload, AFailedFileStaysForARetryThatUploadsOnlyIt) {
    HistoryUpload& run = Make(kThreeFiles);
    ASSERT_TRUE(run.List().listed);
    scripted->failOnce = {kHour.start};
    RunOutcome outcome = run.Upload({0, 1, 2}, settings, recorder);
    EXPECT_EQ(outcome.end, RunEnd::PartlyFailed);
    EXPECT_EQ(outcome.messageId, IDS_RETRY_FAILED);
    EXPECT_EQ(outcome.failedRows, std::vector<int>{1});
    EXPECT_EQ(recorder.last[1], RowStatus::Failed);
    EXPECT_EQ(FilesInFolder(), 2u);

    recorder.saved.clear();
    scripted->ranges.clear();
    outcome = run.Upload(outcome.failedRows, settings, recorder);
    EXPECT_EQ(outcome.end, RunEnd::Completed);
    ASSERT_EQ(recorder.saved.size(), 1u);
    EXPECT_EQ(recorder.saved[0].first, 1);
    EXPECT_EQ(scripted->ranges, (std::vector<std::pair<uint64_t, uint64_t>>{{kHour.start, kHour.end}}));
    EXPECT_EQ(FilesInFolder(), 3u);
}

// A disk that fills up (the file-size limit stands in for it) while the
// records are copied into the store, or while the file is saved: the message
// names the file and the system's reason.
TEST_F(Upload, AFileTheDiskWillNotTakeIsNamedWithItsReason) {
    struct Case {
        const char* what;
        rlim_t limit;
        std::string folder;  // where the file that was not written lies
    } cases[] = {{"the store", 64, acquisition::TempStoreFolder()}, {"the saved file", 20000, settings.folder}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HistoryUpload& run = Make(kThreeFiles);
        ASSERT_TRUE(run.List().listed);
        RunOutcome outcome;
        {
            const testing_support::FileSizeLimit full(c.limit);
            outcome = run.Upload({1}, settings, recorder);
        }
        EXPECT_EQ(outcome.end, RunEnd::PartlyFailed);
        EXPECT_EQ(outcome.failedRows, std::vector<int>{1});
        const std::string text = RunOutcomeText(outcome);
        for (const std::string& part :
             {ToolText(IDS_RETRY_FAILED), std::string("文件2："), c.folder, std::string("文件过大")}) {
            EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
        }
        EXPECT_EQ(FilesInFolder(), 0u) << "no half file";
    }
}

TEST_F(Upload, ACancelEndsTheRunWithoutCompletionOrFile) {
    HistoryUpload& run = Make(kThreeFiles);
    ASSERT_TRUE(run.List().listed);
    scripted->cancelAt = kHour.start;
    const RunOutcome outcome = run.Upload({1, 2}, settings, recorder);
    EXPECT_EQ(outcome.end, RunEnd::Cancelled);
    EXPECT_EQ(outcome.messageId, IDS_UPLOAD_CANCELLED);
    EXPECT_NE(outcome.messageId, IDS_UPLOAD_DONE);
    EXPECT_TRUE(recorder.saved.empty());
    EXPECT_EQ(scripted->ranges.size(), 1u);  // the next file was not begun
    EXPECT_EQ(FilesInFolder(), 0u);
}

TEST_F(Upload, ASingleFileUploadsThePickedRangeOnItsGrid) {
    HistoryUpload& run = Make(kThreeFiles);
    ASSERT_TRUE(run.List().listed);
    settings.singleFile = true;
    const int64_t eight = 8 * 3600;
    settings.fromUtc = kHour.start + 610 - eight;  // onto the grid: start + 660
    settings.toUtc = kHour.end - 30 - eight;       // onto the grid: the end
    ASSERT_EQ(run.Upload({1}, settings, recorder).end, RunEnd::Completed);
    ASSERT_EQ(recorder.saved.size(), 1u);
    EXPECT_EQ(Opened(recorder.saved[0].second),
              std::make_tuple(static_cast<uint32_t>(kHour.start + 660 - eight),
                              static_cast<uint32_t>(kHour.end - eight), (3600 - 660) / kInterval + 1));
}

TEST_F(Upload, APickOutsideTheFileEndsTheRunWithItsMessageOnly) {
    HistoryUpload& run = Make(kThreeFiles);
    ASSERT_TRUE(run.List().listed);
    settings.singleFile = true;
    settings.fromUtc = kHour.start - 60 - 8 * 3600;
    settings.toUtc = kHour.end - 8 * 3600;
    const RunOutcome outcome = run.Upload({1}, settings, recorder);
    EXPECT_EQ(outcome.end, RunEnd::Aborted);
    EXPECT_EQ(outcome.messageId, IDS_BAD_RANGE);
    EXPECT_TRUE(scripted->ranges.empty());
}

// The port that does not open is named with the system's reason, under the
// message of old, for the listing and for a run alike.
TEST_F(Upload, APortThatDoesNotOpenIsNamedWithTheSystemsReason) {
    HistoryUpload& run = Make(kThreeFiles);
    ASSERT_TRUE(run.List().listed);
    const std::string target = "127.0.0.1:" + std::to_string(testing_support::LinkParamFor(*server).TCPPort);
    server.reset();  // nobody listens any more
    const std::string detail = target + "：连接被拒绝";
    const ListOutcome listed = run.List();
    EXPECT_EQ(listed.messageId, acquisition::IDS_TCP_CONNECT_FAILED);
    EXPECT_EQ(listed.detail, detail);
    const RunOutcome outcome = run.Upload({0}, settings, recorder);
    EXPECT_EQ(outcome.end, RunEnd::Aborted);
    EXPECT_EQ(RunOutcomeText(outcome), "TCP连接失败！\n" + detail);
}

TEST_F(Upload, AnInstrumentThatDoesNotAnswerIsNamed) {
    HistoryUpload& run = Make();
    slave.setAddress(7);
    const ListOutcome listed = run.List();
    EXPECT_FALSE(listed.listed);
    EXPECT_EQ(listed.messageId, IDS_IDENTITY_FAILED);
}

}  // namespace
}  // namespace devices

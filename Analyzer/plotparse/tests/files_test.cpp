// History files of a family analyzer as the file tools use them: labels and
// display settings written back, a time range saved apart, and files spliced
// through the merge operations, and names that are no history files refused
// with their reasons. The files come from uploads of the simulated Y8BS574's
// recorded history.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <thread>
#include <vector>

#include "descriptor_limit.h"
#include "family_bench.h"
#include "file_size_limit.h"
#include "platform/folders.h"
#include "platform/open_files.h"

namespace plotparse_test {
namespace {

namespace fs = std::filesystem;
using acquisition::CDataManager;
using acquisition::DataMode;

class HistoryFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        UseFixedTimeZone();
        families = new InstalledFamilies;
        instrument = new SimulatedInstrument("Y8BS574", Line::kTcp);
        identity = new std::string(ReadIdentity(instrument->link()));
        auto manager = families->NewManager();
        ASSERT_TRUE(manager->CreateTempStore(*identity, DataMode::Upload));
        uint32_t span[2] = {};
        ASSERT_EQ(manager->Analyzer()->GetHistoryFileCount(&instrument->link()), 1);
        ASSERT_EQ(manager->Analyzer()->GetHistoryFileInfo(&instrument->link(), 0, span), 1);
        fileEnd = span[1];
    }
    static void TearDownTestSuite() {
        delete identity;
        delete instrument;
        delete families;
    }

    // Uploads the records from `first` to `last` (counted back from the end
    // of the instrument's history, in records of 60 s) into a file.
    static std::string Upload(int firstBack, int lastBack, const std::string& name) {
        const auto manager = families->NewManager();
        EXPECT_TRUE(manager->CreateTempStore(*identity, DataMode::Upload));
        IAnalyzer& analyzer = *manager->Analyzer();
        std::atomic<int> progress{0};
        std::atomic<int> cancel{0};
        EXPECT_EQ(analyzer.UploadHistoryFile(&instrument->link(), fileEnd, &progress, &cancel), 0);
        manager->AdoptAnalyzerConfig();
        const uint64_t from = fileEnd - 60u * static_cast<uint32_t>(firstBack);
        const uint64_t to = fileEnd - 60u * static_cast<uint32_t>(lastBack);
        EXPECT_EQ(manager->UploadHistoryRange(&instrument->link(), fileEnd, 0, from, to, &progress, &cancel), 0);
        const std::string path = DataPath(name);
        EXPECT_TRUE(manager->SaveFile(path, 0, 0));
        return path;
    }

    std::shared_ptr<CDataManager> OpenFile(const std::string& path) {
        auto manager = families->NewManager();
        EXPECT_TRUE(manager->OpenFile(path)) << path;
        return manager;
    }

    static std::vector<std::pair<std::string, int64_t>> Labels(IAnalyzer& analyzer) {
        std::vector<std::pair<std::string, int64_t>> labels;
        for (int i = 0; i < analyzer.GetLabelCount(); ++i) {
            std::string text;
            int64_t time = 0;
            EXPECT_EQ(analyzer.GetLabel(i, &text, &time), 1);
            labels.emplace_back(text, time);
        }
        return labels;
    }

    static InstalledFamilies* families;
    static SimulatedInstrument* instrument;
    static std::string* identity;
    static uint32_t fileEnd;
};
InstalledFamilies* HistoryFiles::families = nullptr;
SimulatedInstrument* HistoryFiles::instrument = nullptr;
std::string* HistoryFiles::identity = nullptr;
uint32_t HistoryFiles::fileEnd = 0;

using LabelRows = std::vector<std::pair<std::string, int64_t>>;

TEST_F(HistoryFiles, LabelsAddedRenamedAndDeletedAreInTheFile) {
    const std::string path = Upload(20, 0, "labels.VGY");
    const auto file = OpenFile(path);
    IAnalyzer& analyzer = *file->Analyzer();
    const int64_t first = file->Config()->FirstTime;
    ASSERT_EQ(analyzer.AddLabel("Label", first + 60), 1);
    ASSERT_EQ(analyzer.AddLabel("\xE5\x8A\xA0\xE7\x83\xAD", first + 120), 1);  // UTF-8
    ASSERT_EQ(analyzer.AddLabel("third", first + 600), 1);
    ASSERT_EQ(analyzer.SetLabel(0, "start", 0), 1);  // the label manager's rename keeps the time
    ASSERT_EQ(analyzer.DeleteLabel(1), 1);
    EXPECT_EQ(analyzer.SetLabel(5, "none", 0), 0);
    const LabelRows expected = {{"start", first + 60}, {"third", first + 600}};
    EXPECT_EQ(Labels(analyzer), expected);

    EXPECT_EQ(Labels(*OpenFile(path)->Analyzer()), expected);

    // Saving a range keeps the labels inside it.
    const std::string part = DataPath("labels-part.VGY");
    ASSERT_TRUE(file->SaveFile(part, static_cast<uint32_t>(first), static_cast<uint32_t>(first + 300)));
    EXPECT_EQ(Labels(*OpenFile(part)->Analyzer()), LabelRows({{"start", first + 60}}));

    // All deleted as the label manager does it.
    while (analyzer.GetLabelCount() > 0) analyzer.DeleteLabel(0);
    EXPECT_TRUE(Labels(*OpenFile(path)->Analyzer()).empty());
}

TEST_F(HistoryFiles, ALabelThatCannotBeWrittenIsNotAdded) {
    const std::string path = Upload(5, 0, "gone/labels.VGY");
    const auto file = OpenFile(path);
    fs::remove_all(fs::path(path).parent_path());
    EXPECT_EQ(file->Analyzer()->AddLabel("lost", file->Config()->FirstTime), 0);
    EXPECT_EQ(file->Analyzer()->GetLabelCount(), 0);
}

TEST_F(HistoryFiles, AReadOnlyFileTakesNoLabels) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
    const std::string path = Upload(5, 0, "read-only.VGY");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const auto file = OpenFile(path);
    EXPECT_EQ(file->Analyzer()->AddLabel("no", file->Config()->FirstTime), 0);
    EXPECT_EQ(OpenFile(path)->Analyzer()->GetLabelCount(), 0);
}

// Named as a file of the other family, it reaches Plotparse, which cannot read
// Y8BS574 records.
TEST_F(HistoryFiles, AFileOfTheOtherFamilyDoesNotOpen) {
    const std::string renamed = DataPath("other.TMX");
    fs::rename(Upload(3, 0, "other.VGY"), renamed);
    EXPECT_FALSE(families->NewManager()->OpenFile(renamed));
}

// The descriptors a history file is opened with.
enum class Descriptors {
    kAsTheyAre,
    kNoneLeft,
    kToolkitsLeft,  // only the toolkit's last few, which a data file leaves
    kOneLowLeft,    // one, low in the table: the file takes it, its module finds none
};

// The limit and the descriptors taken for an open, for the life of the object.
class DescriptorsFor {
public:
    explicit DescriptorsFor(Descriptors descriptors) {
        switch (descriptors) {
            case Descriptors::kAsTheyAre: return;
            case Descriptors::kNoneLeft: limit_.emplace(0); return;
            case Descriptors::kToolkitsLeft: limit_.emplace(static_cast<int>(platform::kToolkitDescriptors)); return;
            case Descriptors::kOneLowLeft: {
                constexpr int kTaken = static_cast<int>(platform::kToolkitDescriptors) + 4;
                limit_.emplace(kTaken);
                for (int i = 0; i < kTaken; ++i) taken_.push_back(::open("/dev/null", O_RDONLY | O_CLOEXEC));
                ::close(taken_.front());
                taken_.erase(taken_.begin());
                return;
            }
        }
    }
    ~DescriptorsFor() {
        for (int fd : taken_) ::close(fd);
    }

private:
    std::optional<testing_support::DescriptorsLeft> limit_;
    std::vector<int> taken_;
};

// Names of history files that are no regular files are refused before they
// are opened (a FIFO would hold the open until some program wrote to it), and
// every refusal tells the program why. A history file opened while no
// descriptor is left says so, of the file itself or of its module's folder
// (it does not lack its module); it leaves the toolkit's last descriptors,
// which the message needs.
TEST_F(HistoryFiles, WhatIsNoHistoryFileIsRefusedAtOnceWithItsReason) {
    const fs::path folder = fs::path(DataPath("refused/x")).parent_path();
    const std::string fifo = (folder / "pipe.TMX").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string fifoTally = (folder / "pipe.VGY").string();
    ASSERT_EQ(::mkfifo(fifoTally.c_str(), 0600), 0);
    fs::create_directories(folder / "folder.VGY");
    fs::create_symlink("/dev/zero", folder / "zero.TMX");
    std::ofstream((folder / "text.VGY").string()) << "not a history file";
    const std::string history = Upload(3, 0, "whole.VGY");
    const struct {
        std::string path;
        int reason;
        int systemError;
        Descriptors descriptors = Descriptors::kAsTheyAre;
        std::string refusedPath{};  // what the system would not open, when not the file
    } cases[] = {
        {fifo, kOpenErrorNotAFile, 0},
        {fifoTally, kOpenErrorNotAFile, 0},
        {(folder / "folder.VGY").string(), kOpenErrorNotAFile, 0},
        {(folder / "zero.TMX").string(), kOpenErrorNotAFile, 0},
        {(folder / "missing.VGY").string(), kOpenErrorUnreadable, ENOENT},
        {(folder / "text.VGY").string(), kOpenErrorWrongFormat, 0},
        {history, kOpenErrorUnreadable, EMFILE, Descriptors::kNoneLeft},
        {history, kOpenErrorUnreadable, EMFILE, Descriptors::kToolkitsLeft},
        {history, kOpenErrorModuleUnreadable, EMFILE, Descriptors::kOneLowLeft,
         platform::ProgramFolder() + "IO_Device/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + ", descriptors " + std::to_string(static_cast<int>(c.descriptors)));
        const auto manager = families->NewManager();
        std::optional<DescriptorsFor> limit(std::in_place, c.descriptors);
        auto opening = std::async(std::launch::async, [&] { return manager->OpenFile(c.path); });
        if (opening.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            // Let the stuck open go, so that the test ends with its verdict.
            const int writer = ::open(c.path.c_str(), O_WRONLY | O_NONBLOCK);
            opening.wait();
            if (writer >= 0) ::close(writer);
            ADD_FAILURE() << "the open waited";
            continue;
        }
        EXPECT_FALSE(opening.get());
        limit.reset();
        ASSERT_NE(manager->Analyzer(), nullptr);
        int systemError = -1;
        EXPECT_EQ(manager->Analyzer()->LastOpenError(&systemError), c.reason);
        EXPECT_EQ(systemError, c.systemError);
        EXPECT_EQ(manager->Analyzer()->LastOpenErrorPath(), c.refusedPath);
    }
    EXPECT_TRUE(families->NewManager()->OpenFile(history)) << "with descriptors it opens";
}

TEST_F(HistoryFiles, FileInformationIsWrittenBackOnlyWhenChanged) {
    const std::string path = Upload(10, 0, "info.VGY");
    const auto file = OpenFile(path);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    file->ApplySettings();  // the channel-hiding dialog cancelled
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);

    file->EditConfig([](_tagDevConfig& config) {
        std::strcpy(config.Alias, "Boiler 2");
        config.Chnl[1].State = kChannelHidden;
        config.Chnl[1].Clr = 0x123456;
        config.LastTime = 5;  // a field the records decide is restored
    });
    file->ApplySettings();
    const _tagDevConfig& config = *file->Config();
    EXPECT_NE(config.LastTime, 5u);

    const auto reopened = OpenFile(path);
    EXPECT_STREQ(reopened->Config()->Alias, "Boiler 2");
    EXPECT_EQ(reopened->Config()->Chnl[1].State, kChannelHidden);
    EXPECT_EQ(reopened->Config()->Chnl[1].Clr, 0x123456u);
    EXPECT_EQ(reopened->Config()->LastTime, config.LastTime);
}

// A change that could not be written is told; a later apply that needs no
// write (the change taken back) tells no failure, not that earlier one.
TEST_F(HistoryFiles, AnApplyThatNeedsNoWriteTellsNoEarlierFailure) {
    const std::string path = Upload(10, 0, "unwritten.VGY");
    const auto file = OpenFile(path);
    const std::string alias = file->Config()->Alias;
    ASSERT_TRUE(file->EditConfig([](_tagDevConfig& config) { std::strcpy(config.Alias, "Boiler 2"); }));
    {
        const testing_support::FileSizeLimit full(0);
        EXPECT_TRUE(file->ApplySettings().Faulted());
    }
    ASSERT_TRUE(file->EditConfig([&alias](_tagDevConfig& config) { std::strcpy(config.Alias, alias.c_str()); }));
    EXPECT_FALSE(file->ApplySettings().Faulted());
}

TEST_F(HistoryFiles, SavingARangeKeepsTheRecordsOnTheGridInsideIt) {
    const std::string path = Upload(30, 0, "range.VGY");
    const auto file = OpenFile(path);
    const uint32_t first = file->Config()->FirstTime;
    const std::string part = DataPath("range-part.VGY");
    // A start between two records moves to the next one; an end between two
    // records to the one before.
    ASSERT_TRUE(file->SaveFile(part, first + 61, first + 600 + 59));
    const auto saved = OpenFile(part);
    EXPECT_EQ(saved->Config()->FirstTime, first + 120);
    EXPECT_EQ(saved->Config()->LastTime, first + 600);
    for (uint32_t t = first + 120; t <= first + 600; t += 60) {
        double a = 0;
        double b = 0;
        EXPECT_EQ(saved->GetNormalizedValue(0, &a, nullptr, 2, t), kValueValid);
        EXPECT_EQ(file->GetNormalizedValue(0, &b, nullptr, 2, t), kValueValid);
        EXPECT_EQ(a, b) << t;
    }
    // Start equal to end on a record: that one record.
    ASSERT_TRUE(file->SaveFile(part, first + 180, first + 180));
    EXPECT_EQ(OpenFile(part)->Config()->LastTime, first + 180);
    // Nothing inside the range: nothing saved.
    EXPECT_FALSE(file->SaveFile(part, first + 181, first + 239));

    // Saved over the open file itself: the object reads on from what is there.
    ASSERT_TRUE(file->SaveFile(path, first + 120, first + 240));
    EXPECT_EQ(file->Config()->FirstTime, first + 120);
    EXPECT_EQ(file->Analyzer()->AddLabel("kept", first + 180), 1);
    const auto reopened = OpenFile(path);
    EXPECT_EQ(reopened->Config()->FirstTime, first + 120);
    EXPECT_EQ(reopened->Config()->LastTime, first + 240);
    EXPECT_EQ(reopened->Analyzer()->GetLabelCount(), 1);
}

// The splice tool's own procedure: the last file writes the header over the
// whole range, then the raw records of each file follow in time order, records
// already written left out and missing ones filled with the filler word.
bool Splice(const std::vector<std::shared_ptr<CDataManager>>& files, const std::string& path) {
    const uint32_t from = files.front()->Config()->FirstTime;
    const uint32_t to = files.back()->Config()->LastTime;
    if (files.back()->Analyzer()->WriteMergedHeader(path, from, to) == 0) return false;
    const int64_t size = files.front()->Analyzer()->GetRecordSize();
    const int64_t interval = files.front()->Config()->RecordInterval;
    std::ofstream out(path, std::ios::binary | std::ios::app);
    const std::vector<char> filler(4096, static_cast<char>(0x86));
    int64_t previous = -1;
    for (const auto& file : files) {
        const int64_t a = file->Config()->FirstTime;
        const int64_t b = file->Config()->LastTime;
        int64_t offset = 0;
        int64_t bytes = ((b - a) / interval + 1) * size;
        if (previous >= a) {
            offset = ((previous - a) / interval + 1) * size;
            bytes = ((b - previous) / interval) * size;
        } else if (previous >= 0) {
            for (int64_t gap = ((a - previous) / interval - 1) * size; gap > 0; gap -= 4096) {
                out.write(filler.data(), std::min<int64_t>(gap, 4096));
            }
        }
        std::vector<char> block(4096);
        for (int64_t done = 0; done < bytes; done += 4096) {
            const auto length = static_cast<uint32_t>(std::min<int64_t>(4096, bytes - done));
            if (file->Analyzer()->ReadRawData(static_cast<uint32_t>(offset + done), length, block.data()) !=
                static_cast<int>(length)) {
                return false;
            }
            out.write(block.data(), length);
        }
        previous = b;
    }
    return static_cast<bool>(out);
}

TEST_F(HistoryFiles, SplicedFilesReopenWithTheRecordsOfBoth) {
    const auto early = OpenFile(Upload(40, 25, "early.VGY"));
    const auto late = OpenFile(Upload(24, 10, "late.VGY"));
    const auto later = OpenFile(Upload(7, 0, "later.VGY"));  // two records missing before it
    for (const auto& file : {early, late, later}) {
        EXPECT_EQ(file->Analyzer()->CanMergeFiles(), 1);
        EXPECT_EQ(file->Identity(), "Y8BS574");
    }
    // Files of one configuration compare equal, whatever their times.
    const int size = early->Analyzer()->GetConfigSize();
    ASSERT_GT(size, 0);
    ASSERT_EQ(late->Analyzer()->GetConfigSize(), size);
    std::vector<uint8_t> a(static_cast<size_t>(size));
    std::vector<uint8_t> b(static_cast<size_t>(size));
    early->Analyzer()->GetConfigData(a.data());
    late->Analyzer()->GetConfigData(b.data());
    EXPECT_EQ(a, b);

    const std::string path = DataPath("spliced.VGY");
    ASSERT_TRUE(Splice({early, late, later}, path));
    const auto spliced = OpenFile(path);
    const _tagDevConfig& config = *spliced->Config();
    EXPECT_EQ(config.FirstTime, early->Config()->FirstTime);
    EXPECT_EQ(config.LastTime, later->Config()->LastTime);
    for (uint32_t t = config.FirstTime; t <= config.LastTime; t += 60) {
        const auto& source = t <= early->Config()->LastTime ? early : t <= late->Config()->LastTime ? late : later;
        for (int channel = 0; channel < config.ChannelCount; ++channel) {
            double value = 0;
            double expected = 0;
            const int state = spliced->GetNormalizedValue(0, &value, nullptr, channel, t);
            if (t > late->Config()->LastTime && t < later->Config()->FirstTime) {
                EXPECT_EQ(state, kValueNoneMarked) << "filler at " << t;
                EXPECT_EQ(spliced->GetChannelValueText(nullptr, channel, t), "NONE");
                continue;
            }
            ASSERT_EQ(source->GetNormalizedValue(0, &expected, nullptr, channel, t), kValueValid);
            EXPECT_EQ(state, kValueValid) << t;
            EXPECT_EQ(value, expected) << "channel " << channel << " at " << t;
        }
    }
    // A column reads what record by record reads, filler included, with
    // nothing before the first record or after the last, on several threads
    // at once; a column off the records' grid as well.
    const auto column = [&](int channel, uint64_t first, int interval, int count) {
        std::vector<double> values(static_cast<size_t>(count), -1);
        std::vector<int> states(static_cast<size_t>(count), -1);
        spliced->ReadColumn(channel, first, interval, count, values.data(), states.data(), false);
        for (int i = 0; i < count; ++i) {
            double expected = 0;
            const uint64_t t = first + static_cast<uint64_t>(i) * static_cast<uint64_t>(interval);
            const int state = spliced->GetNormalizedValue(0, &expected, nullptr, channel, t);
            if (states[i] != state || (state == kValueValid && values[i] != expected)) return false;
        }
        return true;
    };
    const int records = static_cast<int>((config.LastTime - config.FirstTime) / 60 + 1);
    std::vector<std::thread> readers;
    std::atomic<int> alike{0};
    for (int channel = 0; channel < config.ChannelCount; ++channel) {
        readers.emplace_back(
            [&, channel] { alike += column(channel, config.FirstTime - 120, 60, records + 4) ? 1 : 0; });
    }
    for (std::thread& reader : readers) reader.join();
    EXPECT_EQ(alike.load(), config.ChannelCount);
    EXPECT_TRUE(column(1, config.FirstTime + 30, 60, 10));
    EXPECT_TRUE(column(1, config.FirstTime, 120, 10));

    // The spliced file is a history file like any other: labels go into it.
    EXPECT_EQ(spliced->Analyzer()->AddLabel("joined", config.FirstTime), 1);
    EXPECT_EQ(OpenFile(path)->Analyzer()->GetLabelCount(), 1);
}

}  // namespace
}  // namespace plotparse_test

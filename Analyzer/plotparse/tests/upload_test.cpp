// History upload and clock setting through the family analyzers, as the upload
// and clock tools drive them: the instrument's list of stored history, a time
// range and a whole stored file copied into history files that match the
// simulator's recorded records, and the instrument clock set to the PC's.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <ctime>
#include <ostream>
#include <vector>

#include "family_bench.h"
#include "sim/recorded_history.h"

namespace plotparse_test {
namespace {

using acquisition::DataMode;

// The fixture the upload and clock suites share. The time zone is fixed before the families are
// built, and both happen once per suite, not once per test. UploadOn and Clock inherit the same
// static pointer, so each suite builds its own set and its teardown deletes it and leaves null for
// the next one.
class Upload : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        UseFixedTimeZone();
        families = new InstalledFamilies;
    }
    static void TearDownTestSuite() {
        delete families;
        families = nullptr;
    }
    static InstalledFamilies* families;
};
InstalledFamilies* Upload::families = nullptr;

class UploadOn : public Upload, public ::testing::WithParamInterface<Line> {};

// Y8BS574 records every 60 s and starts with its clock at 2026-03-15 10:20:30
// instrument time.
constexpr int64_t kInterval = 60;
constexpr uint32_t kClock = 1773570030;  // 2026-03-15 10:20:30 as instrument-local seconds
constexpr int kChannels = 4;

// The bytes expected from `records` consecutive records starting at instrument-local second
// `from`: four channel words per record, low byte first. 100 records give 100 * 4 * 2 = 800 bytes,
// in the layout ReadRawData is compared against.
std::vector<uint8_t> RecordedBytes(uint64_t from, int records) {
    std::vector<uint8_t> bytes;
    for (int k = 0; k < records; ++k) {
        for (int channel = 0; channel < kChannels; ++channel) {
            const uint16_t word = sim::meter48::RecordedWord(static_cast<int64_t>(from) + k * kInterval, channel);
            bytes.push_back(static_cast<uint8_t>(word));
            bytes.push_back(static_cast<uint8_t>(word >> 8));
        }
    }
    return bytes;
}

// The reopened file and the last progress value, copied out because the atomic it came from is
// local to UploadRange.
struct Uploaded {
    std::shared_ptr<acquisition::CDataManager> file;
    int progress;
};

// Lists the instrument's history, uploads [from, to] of its one file and opens
// what was saved.
Uploaded UploadRange(InstalledFamilies& families, SimulatedInstrument& instrument, uint64_t from, uint64_t to) {
    CModbusR& link = instrument.link();
    const std::string identity = ReadIdentity(link);
    const auto manager = families.NewManager();
    EXPECT_TRUE(manager->CreateTempStore(identity, DataMode::Upload));
    IAnalyzer& analyzer = *manager->Analyzer();
    EXPECT_EQ(analyzer.GetHistoryFileCount(&link), 1);
    uint32_t span[2] = {};
    EXPECT_EQ(analyzer.GetHistoryFileInfo(&link, 0, span), 1);
    EXPECT_EQ(span[1], kClock);
    // The span runs from the oldest to the newest record, both included: 262143 records lie 262142
    // intervals apart, hence the one interval added back.
    EXPECT_EQ(span[0], kClock - 262143 * kInterval + kInterval);
    analyzer.ResetData();

    std::atomic<int> progress{0};
    std::atomic<int> cancel{0};
    EXPECT_EQ(manager->CreateTempStore(identity, DataMode::Upload), true);
    // The file is chosen by the start time the list gave for it. The configuration this step
    // leaves in the analyzer must be adopted before Config() is read and the range is copied.
    EXPECT_EQ(manager->Analyzer()->UploadHistoryFile(&link, span[0], &progress, &cancel), 0);
    manager->AdoptAnalyzerConfig();
    EXPECT_EQ(manager->Config()->RecordInterval, kInterval);
    EXPECT_EQ(manager->UploadHistoryRange(&link, span[0], 0, from, to, &progress, &cancel), 0);
    const std::string path = DataPath("UPLOAD@range.VGY");
    EXPECT_TRUE(manager->SaveFile(path, 0, 0));
    manager->Analyzer()->ResetData();
    // A fresh manager reads the saved file, so the comparisons see what reached the disk and not
    // what the uploading manager still holds.
    auto file = families.NewManager();
    EXPECT_TRUE(file->OpenFile(path));
    return {file, progress.load()};
}

TEST_P(UploadOn, ATimeRangeMatchesTheInstrumentsRecords) {
    SimulatedInstrument instrument("Y8BS574", GetParam());
    // Both ends of the range count, so 99 intervals back from the newest record makes 100 records.
    const uint64_t from = kClock - 99 * kInterval;
    const Uploaded uploaded = UploadRange(*families, instrument, from, kClock);
    ASSERT_TRUE(uploaded.file->Config());
    EXPECT_EQ(uploaded.progress, 100);
    const _tagDevConfig& config = *uploaded.file->Config();
    const auto* model = reinterpret_cast<const char*>(config.Reserved0);
    // The length is bounded by the field, so a name that fills it without a terminator is not read
    // past its end.
    EXPECT_EQ(std::string(model, strnlen(model, sizeof config.Reserved0)), "Y8BS574");
    EXPECT_EQ(config.Reserved60, 1);  // the address the upload asked
    // Instrument time is UTC+8.
    EXPECT_EQ(config.FirstTime, from - 8 * 3600);
    // The request was in instrument time and the file holds UTC: 1773570030 - 28800 = 1773541230.
    EXPECT_EQ(config.LastTime, kClock - 8 * 3600);
    std::vector<uint8_t> raw(100 * 2 * kChannels);
    ASSERT_EQ(uploaded.file->Analyzer()->ReadRawData(0, static_cast<uint32_t>(raw.size()), raw.data()),
              static_cast<int>(raw.size()));
    EXPECT_EQ(raw, RecordedBytes(from, 100));
}

INSTANTIATE_TEST_SUITE_P(Lines, UploadOn, ::testing::Values(Line::kPty, Line::kTcp),
                         [](const auto& info) { return std::string(info.param == Line::kPty ? "Pty" : "Tcp"); });

// The file from its start: every stored record (262143 of them) arrives in
// order.
TEST_F(Upload, AWholeStoredFileMatchesTheInstrumentsRecords) {
    SimulatedInstrument instrument("Y8BS574", Line::kTcp);
    const uint64_t start = kClock - 262143 * kInterval + kInterval;
    const Uploaded uploaded = UploadRange(*families, instrument, start, kClock);
    ASSERT_TRUE(uploaded.file->Config());
    const _tagDevConfig& config = *uploaded.file->Config();
    EXPECT_EQ((config.LastTime - config.FirstTime) / kInterval + 1, 262143u);
    // The newest record, its neighbour, one further inside and the very first.
    for (const int back : {0, 1, 4000, 262142}) {
        const uint64_t time = kClock - static_cast<uint64_t>(back) * kInterval;
        std::vector<uint8_t> raw(2 * kChannels);
        // Records are 8 bytes each, so the offset is the record's index times 8: back = 262142
        // gives 0, back = 0 gives 262142 * 8 = 2097136. Both times are instrument-local, so no
        // zone shift enters.
        const uint32_t offset = static_cast<uint32_t>((time - start) / kInterval * raw.size());
        ASSERT_EQ(uploaded.file->Analyzer()->ReadRawData(offset, 8, raw.data()), 8);
        EXPECT_EQ(raw, RecordedBytes(time, 1)) << back;
    }
}

TEST_F(Upload, CancellingEndsTheTransfer) {
    SimulatedInstrument instrument("Y8BS574", Line::kTcp);
    const std::string identity = ReadIdentity(instrument.link());
    const auto manager = families->NewManager();
    ASSERT_TRUE(manager->CreateTempStore(identity, DataMode::Upload));
    std::atomic<int> progress{0};
    std::atomic<int> cancel{0};
    ASSERT_EQ(manager->Analyzer()->UploadHistoryFile(&instrument.link(), 0, &progress, &cancel), 0);
    // The flag is raised after the file is chosen and before the range is asked for, so the
    // transfer starts already cancelled. It must return 2, distinct from the 0 of a completed one.
    cancel = 1;
    EXPECT_EQ(manager->UploadHistoryRange(&instrument.link(), 0, 0, kClock - 6000, kClock, &progress, &cancel), 2);
}

TEST_F(Upload, InstrumentsOfThe38OperationFamilyKeepNoHistoryToUpload) {
    SimulatedInstrument instrument("ZM44744", Line::kTcp);
    const auto manager = families->NewManager();
    ASSERT_TRUE(manager->CreateTempStore(ReadIdentity(instrument.link()), DataMode::Upload));
    // Zero and a negative count both pass as nothing to upload.
    EXPECT_LE(manager->Analyzer()->GetHistoryFileCount(&instrument.link()), 0);
}

struct ClockCase {
    const char* model;
    Line line;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ClockCase. Parameters then print as the model name.
void PrintTo(const ClockCase& c, std::ostream* out) { *out << c.model; }

class Clock : public Upload, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(Clock, TheInstrumentClockIsSetToThePcsTime) {
    SimulatedInstrument instrument(GetParam().model, GetParam().line);
    CModbusR& link = instrument.link();
    const auto manager = families->NewManager();
    ASSERT_TRUE(manager->CreateTempStore(ReadIdentity(link), DataMode::ClockSync));
    // Taken on both sides of the call, and shifted to UTC+8 as the instrument keeps it, so the
    // time set must fall between the two however long the exchange takes.
    const int64_t before = std::time(nullptr) + 8 * 3600;
    ASSERT_EQ(manager->SyncDeviceTime(&link), 1);
    const int64_t after = std::time(nullptr) + 8 * 3600;

    uint8_t fields[6] = {};
    if (std::string(GetParam().model) == "ZM44744") {
        // This personality keeps the last clock frame in its byte memory.
        const std::lock_guard lock(instrument.slave().mutex());
        // Copied under the simulator's lock, so the six bytes belong to one frame.
        std::memcpy(fields, instrument.slave().byteMemory().data() + 0x100, sizeof fields);
    } else {
        // The meter's own clock query.
        const uint8_t request[] = {1, 0x14, 0x00};
        uint8_t reply[64] = {};
        ASSERT_GT(link.WriteComm(request, sizeof request), 0);
        // Three bytes precede the six clock fields, 9 in all.
        ASSERT_EQ(link.ReadComm(reply, sizeof reply), 9);
        std::memcpy(fields, reply + 3, sizeof fields);
    }
    const int64_t set = sim::meter48::CalendarSeconds(fields);
    // A second of slack at each end absorbs the rounding to whole seconds.
    EXPECT_GE(set, before - 1);
    EXPECT_LE(set, after + 1);
}

INSTANTIATE_TEST_SUITE_P(Models, Clock,
                         ::testing::Values(ClockCase{"ZM44744", Line::kPty}, ClockCase{"Y8BS574", Line::kTcp}),
                         [](const auto& info) { return std::string(info.param.model); });

}  // namespace
}  // namespace plotparse_test

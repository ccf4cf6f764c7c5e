// The main road through the family analyzers, as the program takes it: an
// instrument identified over a pseudo-terminal or TCP, its configuration read
// through the registry and a data manager, live records acquired, saved as a
// history file, and the file reopened with the same values at the same times.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <thread>

#include "acquisition/data_folders.h"
#include "family_bench.h"
#include "file_size_limit.h"

namespace plotparse_test {
namespace {

using acquisition::DataMode;

// What one model shows through its analyzer.
struct ModelFacts {
    const char* model;
    const char* analyzer;
    const char* dataExt;
    const char* configExt;
    // The alias a freshly read instrument gets: the name it holds, 8-bit
    // instrument text, or its model where its module reads no name.
    const char* alias;
    int channels;
    // One channel's value as the simulator serves it.
    int knownChannel;
    double knownValue;
    // One channel's accumulated value, or none (channel -1).
    int totalChannel;
    double totalValue;
};

// 4-20 mA at 15000 of 30000; no accumulation.
constexpr ModelFacts kZM44744{.model = "ZM44744",
                              .analyzer = "Plotparse",
                              .dataExt = "TMX",
                              .configExt = "TPX",
                              .alias = "ZM44744",
                              .channels = 8,
                              .knownChannel = 0,
                              .knownValue = 12.0,
                              .totalChannel = -1,
                              .totalValue = 0};
constexpr ModelFacts kH7MD724{.model = "H7MD724",
                              .analyzer = "Plotparse",
                              .dataExt = "KLX",
                              .configExt = "TPX",
                              .alias = "H7MD724",
                              .channels = 6,
                              .knownChannel = -1,
                              .knownValue = 0,
                              .totalChannel = -1,
                              .totalValue = 0};
constexpr ModelFacts kW54N74x{.model = "W54N74x",
                              .analyzer = "Plotparse",
                              .dataExt = "TMX",
                              .configExt = "TPX",
                              .alias = "W54N74x",
                              .channels = 2,
                              .knownChannel = -1,
                              .knownValue = 0,
                              .totalChannel = -1,
                              .totalValue = 0};
// Ratio 10 x 22000 / 1000 (220.0 V); energy item P of 1234567.89.
constexpr ModelFacts kY8BS574{.model = "Y8BS574",
                              .analyzer = "Tallyparse",
                              .dataExt = "VGY",
                              .configExt = "VGY",
                              .alias = "Y8BS574",
                              .channels = 4,
                              .knownChannel = 0,
                              .knownValue = 220.0,
                              .totalChannel = 0,
                              .totalValue = 1234567.89};
// 65535 of 0..100; energy 9876543.21.
constexpr ModelFacts kK38J547{.model = "K38J547",
                              .analyzer = "Tallyparse",
                              .dataExt = "BWN",
                              .configExt = "BWN",
                              // The module keeps the first 16 of the 17 name bytes the simulator serves.
                              .alias = "K38J547 \xB5\xE7\xC4\xDC\xB1\xED 0",
                              .channels = 3,
                              .knownChannel = 0,
                              .knownValue = 100.0,
                              .totalChannel = 0,
                              .totalValue = 9876543.21};

struct ModelCase {
    const ModelFacts* facts;
    Line line;
};

void PrintTo(const ModelCase& c, std::ostream* out) {
    *out << c.facts->model << (c.line == Line::kPty ? " pty" : " tcp");
}

const ModelCase kCases[] = {
    {&kZM44744, Line::kPty}, {&kZM44744, Line::kTcp}, {&kH7MD724, Line::kPty}, {&kW54N74x, Line::kTcp},
    {&kY8BS574, Line::kPty}, {&kY8BS574, Line::kTcp}, {&kK38J547, Line::kPty},
};

constexpr int kRecords = 3;

class Acquisition : public ::testing::TestWithParam<ModelCase> {
protected:
    static void SetUpTestSuite() { families = new InstalledFamilies; }
    static void TearDownTestSuite() { delete families; }
    static InstalledFamilies* families;
};
InstalledFamilies* Acquisition::families = nullptr;

std::string ModelText(const _tagDevConfig& config) {
    const auto* text = reinterpret_cast<const char*>(config.Reserved0);
    return std::string(text, strnlen(text, sizeof config.Reserved0));
}

uint64_t RecordCount(const _tagDevConfig& config) {
    if (config.FirstTime == 0 || config.RecordInterval == 0) return 0;
    return (config.LastTime - config.FirstTime) / config.RecordInterval + 1;
}

TEST_P(Acquisition, RecordsAreSavedAndReopenWithTheirValuesAndTimes) {
    const ModelFacts& c = *GetParam().facts;
    const Line line = GetParam().line;
    UseFixedTimeZone();
    SimulatedInstrument instrument(c.model, line, 1);
    CModbusR& link = instrument.link();

    const std::string identity = ReadIdentity(link);
    ASSERT_FALSE(identity.empty());
    EXPECT_EQ(families->registry().AnalyzerForModel(c.model), c.analyzer);

    // A configuration name of its own, as each instrument has.
    const std::string configName = std::string("CFG1-") + c.model + (line == Line::kPty ? "P" : "T");
    const auto live = families->NewManager();
    ASSERT_TRUE(live->AttachDevice(identity, configName, DataMode::DeviceConfig));
    IAnalyzer& analyzer = *live->Analyzer();
    std::atomic<int> progress{0};
    std::atomic<int> cancel{0};
    ASSERT_EQ(analyzer.ReadDeviceConfig(&link, &progress, &cancel), 0);
    live->AdoptAnalyzerConfig();
    ASSERT_NE(live->Config(), nullptr);
    EXPECT_EQ(analyzer.GetModelName(), c.model);
    EXPECT_EQ(live->Config()->ChannelCount, c.channels);
    EXPECT_EQ(live->GetFileExt(), c.dataExt);
    EXPECT_STREQ(live->Config()->Alias, c.alias);
    // The configuration is saved where the program looks for it at start-up.
    EXPECT_TRUE(std::filesystem::exists(acquisition::ProductDataFolder() + configName + "." + c.configExt));

    ASSERT_TRUE(live->CreateTempStore(identity, DataMode::Live));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (RecordCount(*live->Config()) < kRecords && std::chrono::steady_clock::now() < deadline) {
        ASSERT_EQ(analyzer.FetchDeviceData(0, &link, 0), 1);
        analyzer.FetchDeviceData(1, &link, 0);
        analyzer.RefreshLiveData();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    const _tagDevConfig acquired = *live->Config();
    ASSERT_GE(RecordCount(acquired), static_cast<uint64_t>(kRecords));
    EXPECT_EQ(acquired.RecordInterval, 1u);
    if (c.knownChannel >= 0) {
        double value = 0;
        ASSERT_EQ(analyzer.GetLiveValue(c.knownChannel, &value, nullptr), kValueValid);
        EXPECT_DOUBLE_EQ(value, c.knownValue);
    }
    if (c.totalChannel >= 0) {
        // The cumulative-values list's question.
        double total = 0;
        ASSERT_EQ(live->GetNormalizedValue(1, &total, nullptr, c.totalChannel, 0), kValueValid);
        EXPECT_DOUBLE_EQ(total, c.totalValue);
    }

    const std::string path = DataPath(std::string("acquired.") + c.dataExt);
    ASSERT_TRUE(live->SaveFile(path, 0, 0));
    const auto reopened = families->NewManager();
    ASSERT_TRUE(reopened->OpenFile(path));
    EXPECT_EQ(reopened->Mode(), DataMode::File);
    EXPECT_EQ(reopened->Identity(), c.model);
    const _tagDevConfig& file = *reopened->Config();
    // The file names its instrument, as the open dialog and the file
    // information read it: the model and the address it was asked at.
    EXPECT_EQ(ModelText(file), c.model);
    EXPECT_EQ(file.Reserved60, 1);
    EXPECT_STREQ(file.Alias, c.alias);
    EXPECT_EQ(file.FirstTime, acquired.FirstTime);
    EXPECT_EQ(file.LastTime, acquired.LastTime);
    EXPECT_EQ(file.RecordInterval, acquired.RecordInterval);
    ASSERT_EQ(file.ChannelCount, acquired.ChannelCount);
    for (int channel = 0; channel < file.ChannelCount; ++channel) {
        EXPECT_STREQ(file.Chnl[channel].Name, acquired.Chnl[channel].Name) << channel;
        EXPECT_STREQ(file.Chnl[channel].Unit, acquired.Chnl[channel].Unit) << channel;
        double liveValue = 0;
        const int liveState = analyzer.GetLiveValue(channel, &liveValue, nullptr);
        for (uint64_t t = file.FirstTime; t <= file.LastTime; t += file.RecordInterval) {
            double stored = 0;
            double saved = 0;
            const int storedState = live->GetNormalizedValue(0, &stored, nullptr, channel, t);
            const int savedState = reopened->GetNormalizedValue(0, &saved, nullptr, channel, t);
            EXPECT_EQ(savedState, storedState) << "channel " << channel << " at " << t;
            EXPECT_EQ(saved, stored) << "channel " << channel << " at " << t;
            // The simulator's values stand still: every record holds them.
            EXPECT_EQ(savedState, liveState) << "channel " << channel << " at " << t;
            if (liveState == kValueValid) {
                EXPECT_EQ(saved, liveValue) << "channel " << channel << " at " << t;
            }
        }
        EXPECT_EQ(reopened->GetNormalizedValue(0, &liveValue, nullptr, channel, file.LastTime + 1), kValueNone);
        // A file holds no accumulated values of its own.
        EXPECT_EQ(reopened->GetNormalizedValue(1, &liveValue, nullptr, channel, 0), kValueNone);
    }

    // The next backup of the growing store appends what came since, in place.
    const auto inodeOf = [](const std::string& file) {
        struct stat status {};
        return ::stat(file.c_str(), &status) == 0 ? status.st_ino : 0;
    };
    const ino_t written = inodeOf(path);
    while (RecordCount(*live->Config()) < RecordCount(acquired) + 2 && std::chrono::steady_clock::now() < deadline) {
        ASSERT_EQ(analyzer.FetchDeviceData(0, &link, 0), 1);
        analyzer.RefreshLiveData();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    ASSERT_TRUE(live->SaveFile(path, 0, 0));
    EXPECT_EQ(inodeOf(path), written);
    const auto grown = families->NewManager();
    ASSERT_TRUE(grown->OpenFile(path));
    EXPECT_EQ(grown->Config()->FirstTime, acquired.FirstTime);
    EXPECT_EQ(grown->Config()->LastTime, live->Config()->LastTime);

    // The saved configuration opens on its own, as it does at start-up.
    const auto saved = families->NewManager();
    ASSERT_TRUE(saved->OpenConfigFile(configName));
    EXPECT_EQ(saved->Mode(), DataMode::DeviceConfig);
    EXPECT_EQ(saved->Config()->ChannelCount, c.channels);
    EXPECT_STREQ(saved->Config()->Alias, c.alias);
}

INSTANTIATE_TEST_SUITE_P(Models, Acquisition, ::testing::ValuesIn(kCases), [](const auto& info) {
    return std::string(info.param.facts->model) + (info.param.line == Line::kPty ? "Pty" : "Tcp");
});

// A name the user gave the instrument (the file information's alias) stays
// when its configuration is read again, in the block and in the saved
// configuration the program starts with.
TEST(InstrumentName, TheUsersAliasOutlivesAConfigurationRead) {
    const InstalledFamilies families;
    SimulatedInstrument instrument(kY8BS574.model, Line::kTcp, 1);
    CModbusR& link = instrument.link();
    const std::string identity = ReadIdentity(link);
    ASSERT_FALSE(identity.empty());
    const auto live = families.NewManager();
    ASSERT_TRUE(live->AttachDevice(identity, "CFG1-Named", DataMode::DeviceConfig));
    IAnalyzer& analyzer = *live->Analyzer();
    ASSERT_EQ(analyzer.ReadDeviceConfig(&link, nullptr, nullptr), 0);
    live->AdoptAnalyzerConfig();
    ASSERT_STREQ(live->Config()->Alias, kY8BS574.alias);

    ASSERT_TRUE(live->EditConfig([](_tagDevConfig& config) { std::strcpy(config.Alias, "Boiler 2"); }));
    EXPECT_FALSE(live->ApplySettings().Faulted());
    ASSERT_EQ(analyzer.ReadDeviceConfig(&link, nullptr, nullptr), 0);
    live->AdoptAnalyzerConfig();
    EXPECT_STREQ(live->Config()->Alias, "Boiler 2");
    const auto saved = families.NewManager();
    ASSERT_TRUE(saved->OpenConfigFile("CFG1-Named"));
    EXPECT_STREQ(saved->Config()->Alias, "Boiler 2");
}

// The store's disk fills up while the instrument answers: the analyzer says
// which file and why, the records of that time are breaks in the saved file
// (never a copy of a record before or after them), and recording goes on
// once the disk takes records again.
TEST(FullDisk, RecordsThatCannotBeWrittenAreBreaksAndTheAnalyzerSaysWhy) {
    const InstalledFamilies families;
    UseFixedTimeZone();
    SimulatedInstrument instrument(kZM44744.model, Line::kTcp, 1);
    CModbusR& link = instrument.link();
    const std::string identity = ReadIdentity(link);
    ASSERT_FALSE(identity.empty());
    const auto live = families.NewManager();
    ASSERT_TRUE(live->AttachDevice(identity, "CFG1-FullDisk", DataMode::DeviceConfig));
    IAnalyzer& analyzer = *live->Analyzer();
    ASSERT_EQ(analyzer.ReadDeviceConfig(&link, nullptr, nullptr), 0);
    live->AdoptAnalyzerConfig();
    ASSERT_TRUE(live->CreateTempStore(identity, DataMode::Live));
    const auto pollFor = [&](std::chrono::milliseconds span) {
        const auto until = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < until) {
            ASSERT_EQ(analyzer.FetchDeviceData(0, &link, 0), 1) << "the instrument answers";
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        analyzer.RefreshLiveData();
    };
    pollFor(std::chrono::milliseconds(2200));
    const uint64_t before = RecordCount(*live->Config());
    ASSERT_GE(before, 2u);
    std::string path;
    EXPECT_EQ(analyzer.LastStoreError(&path), 0);
    {
        const testing_support::FileSizeLimit full(std::filesystem::file_size(live->Path()));
        pollFor(std::chrono::milliseconds(3500));
        EXPECT_EQ(analyzer.LastStoreError(&path), EFBIG);
        EXPECT_EQ(path, live->Path());
        // The slots since are counted as breaks at once, never as values.
        const _tagDevConfig& during = *live->Config();
        ASSERT_GE(RecordCount(during), before + 2);
        for (uint64_t index = before; index < RecordCount(during); ++index) {
            EXPECT_EQ(live->GetNormalizedValue(0, nullptr, nullptr, kZM44744.knownChannel,
                                               during.FirstTime + index * during.RecordInterval),
                      kValueNoneMarked)
                << "record " << index << " was not written";
        }
        double value = 0;
        EXPECT_EQ(analyzer.GetLiveValue(kZM44744.knownChannel, &value, nullptr), kValueValid)
            << "the live values are shown all the same";
    }
    pollFor(std::chrono::milliseconds(2200));
    EXPECT_EQ(analyzer.LastStoreError(nullptr), 0) << "records reach the store again";

    // The saved file read back through the analyzer, as the program opens it.
    const std::string saved = DataPath("full-disk.TMX");
    ASSERT_TRUE(live->SaveFile(saved, 0, 0));
    const auto file = families.NewManager();
    ASSERT_TRUE(file->OpenFile(saved));
    const _tagDevConfig& config = *file->Config();
    const uint64_t count = RecordCount(config);
    ASSERT_GE(count, before + 4);
    uint64_t breaks = 0;
    for (uint64_t index = 0; index < count; ++index) {
        const uint64_t time = config.FirstTime + index * config.RecordInterval;
        double value = 0;
        const int state = file->GetNormalizedValue(0, &value, nullptr, kZM44744.knownChannel, time);
        // The disk was full for more than the two whole slots after `before`.
        if (index < before || index >= before + 2) {
            // Before and after the full disk: what was measured, or a break
            // where no poll came in time; never anything else.
            EXPECT_TRUE(state == kValueValid || state == kValueNoneMarked) << index;
            if (state == kValueValid) {
                EXPECT_EQ(value, kZM44744.knownValue) << index;
            }
        } else {
            EXPECT_EQ(state, kValueNoneMarked) << "record " << index << " was never written";
        }
        breaks += state == kValueNoneMarked;
    }
    EXPECT_LT(breaks, count - before) << "records after the full disk are values again";
}

}  // namespace
}  // namespace plotparse_test

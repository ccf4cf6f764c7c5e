// CDataManager over real plug-in loading: Alpha serves "dat"/"HNV" and
// K04T771, Beta "BET"/"hnv" and H84N778; the test sets what their analyzer
// objects answer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <ostream>
#include <string>

#include "acquisition/data_folders.h"
#include "acquisition/data_manager.h"
#include "plugin_folder.h"

namespace acquisition_test {
namespace {

namespace fs = std::filesystem;
using acquisition::CDataManager;
using acquisition::DataMode;

constexpr uint32_t kFirst = 1000;
constexpr uint32_t kLast = 1090;

// Three channels, records every 10 s from 1000 to 1090: channel 0 (shown, two
// decimals, range 0..100, limits LL 5, L 10, H 90, HH 95) reads 0, 1, ... 9;
// channel 1 (hidden) reads 100, 101, ...; channel 2 (shown, a range without
// width at 50) reads 50.
void FillThreeChannels(_tagDevConfig& config) {
    config.FirstTime = kFirst;
    config.LastTime = kLast;
    config.RecordInterval = 10;
    config.ChannelCount = 3;
    _tagChnlInfo& c0 = config.Chnl[0];
    c0.Dot = 2;
    c0.State = kChannelShown;
    c0.RangeLo = 0;
    c0.RangeHi = 100;
    c0.AlarmLL = 5;
    c0.AlarmL = 10;
    c0.AlarmH = 90;
    c0.AlarmHH = 95;
    config.Chnl[1] = c0;
    config.Chnl[1].State = kChannelHidden;
    config.Chnl[2] = c0;
    config.Chnl[2].RangeLo = config.Chnl[2].RangeHi = 50;
}

int ThreeChannelValues(int, double* value, double* fraction, int channel, uint64_t time) {
    if (time < kFirst || time > kLast || channel < 0 || channel > 2) return kValueNone;
    const double index = static_cast<double>((time - kFirst) / 10);
    *value = channel == 0 ? index : channel == 1 ? 100 + index : 50;
    if (fraction) *fraction = 0.75;  // what a sloppy analyzer might leave there
    return kValueValid;
}

class DataManager : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string alphaPath = folder.Place(kAlpha, "Alpha.so");
        const std::string betaPath = folder.Place(kBeta, "sub/Beta.so");
        registry.LoadAnalyzerFolder(folder.path());
        alpha = ResetControl(alphaPath);
        beta = ResetControl(betaPath);
        ASSERT_TRUE(alpha && beta);
        for (FakeAnalyzerControl* control : {alpha, beta}) {
            control->fillConfig = FillThreeChannels;
            control->recordValue = ThreeChannelValues;
        }
        alpha->modelName = "K04T771";
        beta->modelName = "H84N778";
        // The test main gives the process an application-data folder of its own.
        const char* data = std::getenv("XDG_DATA_HOME");
        ASSERT_NE(data, nullptr);
        productFolder = std::string(data) + "/QVX/";
        ASSERT_EQ(acquisition::ProductDataFolder(), productFolder);
        fs::remove_all(productFolder);
        fs::create_directories(productFolder);
    }

    void WriteFile(const std::string& path, const std::string& content = "configuration") {
        std::ofstream(path, std::ios::binary) << content;
    }

    // Every operation on a manager in this state refuses without touching
    // anything that is not there.
    void ExpectRefusesValues(CDataManager& data) {
        int alarm = 99;
        double value = 1.0;
        double fraction = 2.0;
        acquisition::SearchRecord search;
        search.position = kFirst;
        search.value = 5;
        EXPECT_EQ(data.Config(), nullptr);
        EXPECT_EQ(data.GetNormalizedValue(0, &value, &fraction, 0, kFirst + 50),
                  data.Analyzer() ? kValueValid : kValueNone);
        EXPECT_EQ(fraction, data.Analyzer() ? 0.75 : 2.0);  // nothing to normalise against
        data.FindValue(search);
        EXPECT_EQ(search.position, 0u);
        if (!data.Analyzer()) {
            EXPECT_EQ(data.GetChannelValueText(&alarm, 0, kFirst), "");
            EXPECT_EQ(alarm, 99);
            EXPECT_EQ(data.FormatValue(0, kValueValid, 1.0), "");
            EXPECT_FALSE(data.SaveFile(productFolder + "out.dat", 0, 0));
            EXPECT_EQ(data.GetFileExt(), "");
            EXPECT_EQ(data.SyncDeviceTime(nullptr), 0);
            EXPECT_EQ(data.UploadHistoryRange(nullptr, 0, 0, 0, 0, nullptr, nullptr), 1);
        }
    }

    AnalyzerFolder folder;
    acquisition::CAnalyzerRegistry registry;
    FakeAnalyzerControl* alpha = nullptr;
    FakeAnalyzerControl* beta = nullptr;
    std::string productFolder;
};

TEST_F(DataManager, StartsWithNothing) {
    CDataManager data(registry);
    EXPECT_EQ(data.Mode(), DataMode::None);
    EXPECT_EQ(data.Analyzer(), nullptr);
    ExpectRefusesValues(data);
}

TEST_F(DataManager, OpensFileByExtensionAndSharesOwnership) {
    auto data = std::make_shared<CDataManager>(registry);
    ASSERT_TRUE(data->OpenFile("/records/run.dat"));
    EXPECT_EQ(data->Mode(), DataMode::File);
    EXPECT_EQ(data->Path(), "/records/run.dat");
    EXPECT_EQ(data->Identity(), "K04T771");
    EXPECT_EQ(alpha->openPath, "/records/run.dat");
    ASSERT_NE(data->Analyzer(), nullptr);
    EXPECT_EQ(data->Config(), &data->Analyzer()->DevConfig());
    EXPECT_EQ(data->Config()->ChannelCount, 3);
    EXPECT_EQ(data->GetFileExt(), "Alpha");

    // Another extension (in another case) brings Beta's object in Alpha's place.
    ASSERT_TRUE(data->OpenFile("/records/run.bet"));
    EXPECT_EQ(data->GetFileExt(), "Beta");
    EXPECT_EQ(alpha->liveObjects, 0);

    // Views hold copies; the last one deletes the analyzer object.
    std::shared_ptr<CDataManager> view = data;
    data.reset();
    EXPECT_EQ(beta->liveObjects, 1);
    view.reset();
    EXPECT_EQ(beta->liveObjects, 0);
}

TEST_F(DataManager, FailedOpenLeavesItUsable) {
    CDataManager data(registry);
    ASSERT_TRUE(data.OpenFile("/records/run.dat"));

    // The analyzer refuses: the old object and its block are gone, the mode says so.
    alpha->openResult = 0;
    EXPECT_FALSE(data.OpenFile("/records/broken.dat"));
    EXPECT_EQ(data.Mode(), DataMode::None);
    EXPECT_NE(data.Analyzer(), nullptr);
    ExpectRefusesValues(data);

    // No analyzer for the extension, or no extension at all.
    for (const char* path : {"/records/run.xyz", "/records/run", "/records.dat/run"}) {
        alpha->openResult = 1;
        ASSERT_TRUE(data.OpenFile("/records/run.dat"));
        EXPECT_FALSE(data.OpenFile(path)) << path;
        EXPECT_EQ(data.Mode(), DataMode::None) << path;
        EXPECT_EQ(data.Analyzer(), nullptr) << path;
        ExpectRefusesValues(data);
    }
}

TEST_F(DataManager, OpensSavedConfiguration) {
    WriteFile(productFolder + "CFG1-2.dat");
    WriteFile(productFolder + "CFG1-2.dat.tmp");  // left by an interrupted save: no analyzer reads it
    WriteFile(productFolder + "CFG1-20.BET");     // another instrument's
    fs::create_directories(productFolder + "CFG1-2.BET");

    CDataManager data(registry);
    ASSERT_TRUE(data.OpenConfigFile("CFG1-2"));
    EXPECT_EQ(data.ConfigPath(), productFolder + "CFG1-2.dat");
    EXPECT_EQ(alpha->configPath, productFolder + "CFG1-2.dat");
    EXPECT_EQ(data.Mode(), DataMode::DeviceConfig);
    EXPECT_EQ(data.Identity(), "K04T771");
    IAnalyzer* opened = data.Analyzer();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(data.Config(), &opened->DevConfig());

    // Nothing found (or a name that is no plain file name): nothing changes.
    for (const char* name : {"CFG9-9", "", "../QVX/CFG1-2", "."}) {
        EXPECT_FALSE(data.OpenConfigFile(name)) << name;
        EXPECT_EQ(data.Analyzer(), opened);
        EXPECT_EQ(data.Mode(), DataMode::DeviceConfig);
        EXPECT_EQ(data.Config(), &opened->DevConfig());
    }

    // The analyzer refuses the file.
    alpha->openConfigResult = 0;
    EXPECT_FALSE(data.OpenConfigFile("CFG1-2"));
    EXPECT_EQ(data.Mode(), DataMode::None);
    ExpectRefusesValues(data);
}

TEST_F(DataManager, AttachesByIdentityAndAdoptsTheReadConfiguration) {
    CDataManager data(registry);
    ASSERT_TRUE(data.AttachDevice("K04T7710001", "CFG1-2", DataMode::DeviceConfig));
    EXPECT_EQ(data.Mode(), DataMode::DeviceConfig);
    EXPECT_EQ(data.Identity(), "K04T7710001");
    EXPECT_EQ(alpha->attachIdentity, "K04T7710001");
    EXPECT_EQ(alpha->attachConfigPath, productFolder + "CFG1-2");
    // The block is not the instrument's until the configuration has been read.
    EXPECT_EQ(data.Config(), nullptr);
    ASSERT_EQ(data.Analyzer()->ReadDeviceConfig(nullptr, nullptr, nullptr), 0);
    data.AdoptAnalyzerConfig();
    EXPECT_EQ(data.Config(), &data.Analyzer()->DevConfig());
    EXPECT_EQ(data.GetChannelValueText(nullptr, 0, kFirst + 30), "3.00");

    // An instrument whose model no analyzer serves.
    EXPECT_FALSE(data.AttachDevice("QQ12345678", "CFG1-2", DataMode::DeviceConfig));
    EXPECT_EQ(data.Analyzer(), nullptr);
    EXPECT_EQ(data.Mode(), DataMode::None);
    ExpectRefusesValues(data);
    // A configuration name that would leave the folder.
    EXPECT_FALSE(data.AttachDevice("K04T7710001", "../CFG1-2", DataMode::DeviceConfig));
    EXPECT_EQ(data.Analyzer(), nullptr);
}

TEST_F(DataManager, FailedAttachAfterReplacingLeavesNoConfiguration) {
    CDataManager data(registry);
    ASSERT_TRUE(data.OpenFile("/records/run.bet"));
    alpha->attachResult = 0;
    EXPECT_FALSE(data.AttachDevice("K04T7710001", "CFG1-2", DataMode::DeviceConfig));
    EXPECT_EQ(data.Mode(), DataMode::None);
    EXPECT_NE(data.Analyzer(), nullptr);
    ExpectRefusesValues(data);
}

// After OpenConfigFile the stored identity is the model name the analyzer
// reported; the instrument then attaches with its full identity. The same
// model keeps its analyzer and its saved configuration.
TEST_F(DataManager, SameModelKeepsAnalyzerAndSavedConfiguration) {
    WriteFile(productFolder + "CFG1-2.dat");
    CDataManager data(registry);
    ASSERT_TRUE(data.OpenConfigFile("CFG1-2"));
    IAnalyzer* opened = data.Analyzer();

    ASSERT_TRUE(data.AttachDevice("K04T7710001", "CFG1-2", DataMode::DeviceConfig));
    EXPECT_EQ(data.Analyzer(), opened);
    EXPECT_EQ(data.Config(), &opened->DevConfig());
    EXPECT_EQ(alpha->liveObjects, 1);
    EXPECT_EQ(data.Identity(), "K04T7710001");
    data.AdoptAnalyzerConfig();
    EXPECT_TRUE(fs::exists(productFolder + "CFG1-2.dat"));
}

// Another model at the instrument's place: its saved configuration stays until
// the new one has been read and saved, so a failed read can fall back on it.
TEST_F(DataManager, NewModelReplacesSavedConfigurationOnlyAfterItsOwnIsSaved) {
    const std::string old = productFolder + "CFG1-2.dat";
    WriteFile(old);
    CDataManager data(registry);
    ASSERT_TRUE(data.OpenConfigFile("CFG1-2"));

    // The read fails: the old configuration is still there to reopen.
    beta->readConfigResult = 1;
    ASSERT_TRUE(data.AttachDevice("H84N77841", "CFG1-2", DataMode::DeviceConfig));
    EXPECT_EQ(data.GetFileExt(), "Beta");
    EXPECT_EQ(data.Config(), nullptr);
    EXPECT_NE(data.Analyzer()->ReadDeviceConfig(nullptr, nullptr, nullptr), 0);
    EXPECT_TRUE(fs::exists(old));
    ASSERT_TRUE(data.OpenConfigFile("CFG1-2"));
    EXPECT_EQ(data.GetFileExt(), "Alpha");
    EXPECT_NE(data.Config(), nullptr);

    // The read succeeds but the analyzer saved nothing: the old one stays.
    beta->readConfigResult = 0;
    ASSERT_TRUE(data.AttachDevice("H84N77841", "CFG1-2", DataMode::DeviceConfig));
    ASSERT_EQ(data.Analyzer()->ReadDeviceConfig(nullptr, nullptr, nullptr), 0);
    data.AdoptAnalyzerConfig();
    EXPECT_TRUE(fs::exists(old));

    // Read and saved: now the old one goes.
    ASSERT_TRUE(data.OpenConfigFile("CFG1-2"));
    beta->saveConfig = [this](const std::string& base) { WriteFile(base + ".BET", "new"); };
    ASSERT_TRUE(data.AttachDevice("H84N77841", "CFG1-2", DataMode::DeviceConfig));
    ASSERT_EQ(data.Analyzer()->ReadDeviceConfig(nullptr, nullptr, nullptr), 0);
    data.AdoptAnalyzerConfig();
    EXPECT_EQ(data.Config(), &data.Analyzer()->DevConfig());
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(productFolder + "CFG1-2.BET"));

    // Next start-up finds the new instrument's configuration.
    CDataManager next(registry);
    ASSERT_TRUE(next.OpenConfigFile("CFG1-2"));
    EXPECT_EQ(next.GetFileExt(), "Beta");
}

// A new analyzer that saves under the old file's very name has replaced it;
// that file is the new configuration and stays.
TEST_F(DataManager, ConfigurationSavedUnderTheOldNameStays) {
    const std::string saved = productFolder + "CFG1-2.BET";
    WriteFile(saved, "old");
    CDataManager data(registry);
    ASSERT_TRUE(data.OpenConfigFile("CFG1-2"));
    ASSERT_EQ(data.GetFileExt(), "Beta");

    alpha->saveConfig = [this](const std::string& base) {
        WriteFile(base + ".BET.part", "new");
        fs::rename(base + ".BET.part", base + ".BET");
    };
    ASSERT_TRUE(data.AttachDevice("K04T7710001", "CFG1-2", DataMode::DeviceConfig));
    ASSERT_EQ(data.Analyzer()->ReadDeviceConfig(nullptr, nullptr, nullptr), 0);
    data.AdoptAnalyzerConfig();
    ASSERT_TRUE(fs::exists(saved));
    std::ifstream in(saved);
    std::string content;
    in >> content;
    EXPECT_EQ(content, "new");
}

TEST_F(DataManager, TemporaryStoresAreNumberedInTheDataFolder) {
    fs::remove_all(acquisition::TempStoreFolder());
    CDataManager upload(registry);
    ASSERT_TRUE(upload.CreateTempStore("K04T7710001", DataMode::Upload));
    EXPECT_EQ(upload.Mode(), DataMode::Upload);
    EXPECT_TRUE(fs::is_directory(productFolder + "Data"));
    EXPECT_EQ(alpha->dataIdentity, "K04T7710001");
    EXPECT_EQ(alpha->dataPath, upload.Path());
    EXPECT_EQ(alpha->dataMode, 3);
    const std::string prefix = productFolder + "Data/temp";
    ASSERT_EQ(upload.Path().rfind(prefix, 0), 0u) << upload.Path();
    const int first = std::stoi(upload.Path().substr(prefix.size()));
    EXPECT_EQ(upload.Path(), prefix + std::to_string(first) + ".tmp");

    // Another manager of the same process takes the next number.
    CDataManager clock(registry);
    ASSERT_TRUE(clock.CreateTempStore("H84N77841", DataMode::ClockSync));
    EXPECT_EQ(clock.Path(), prefix + std::to_string(first + 1) + ".tmp");
    EXPECT_EQ(beta->dataMode, 4);
}

TEST_F(DataManager, LiveStoreUsesTheAttachedAnalyzer) {
    CDataManager data(registry);
    // Nothing attached yet.
    EXPECT_FALSE(data.CreateTempStore("K04T7710001", DataMode::Live));
    EXPECT_EQ(data.Mode(), DataMode::None);

    ASSERT_TRUE(data.AttachDevice("K04T7710001", "CFG1-2", DataMode::DeviceConfig));
    ASSERT_EQ(data.Analyzer()->ReadDeviceConfig(nullptr, nullptr, nullptr), 0);
    data.AdoptAnalyzerConfig();
    IAnalyzer* attached = data.Analyzer();
    ASSERT_TRUE(data.CreateTempStore("ignored for live", DataMode::Live));
    EXPECT_EQ(data.Analyzer(), attached);
    EXPECT_EQ(data.Config(), &attached->DevConfig());
    EXPECT_EQ(data.Mode(), DataMode::Live);
    EXPECT_EQ(alpha->dataIdentity, "K04T7710001");
    EXPECT_EQ(alpha->dataMode, 1);

    // A refusal of the attached analyzer keeps what was there.
    alpha->createDataFileResult = 0;
    EXPECT_FALSE(data.CreateTempStore("K04T7710001", DataMode::Live));
    EXPECT_EQ(data.Mode(), DataMode::Live);
    EXPECT_EQ(data.Config(), &attached->DevConfig());

    // Modes that are no temporary store are refused before anything changes.
    for (DataMode mode : {DataMode::File, DataMode::DeviceConfig, DataMode::None}) {
        EXPECT_FALSE(data.CreateTempStore("K04T7710001", mode));
        EXPECT_EQ(data.Analyzer(), attached);
        EXPECT_EQ(data.Mode(), DataMode::Live);
    }

    // An upload store replaces the analyzer; when it is refused, nothing is left open.
    EXPECT_FALSE(data.CreateTempStore("K04T7710001", DataMode::Upload));
    EXPECT_EQ(data.Mode(), DataMode::None);
    ExpectRefusesValues(data);
    EXPECT_FALSE(data.CreateTempStore("QQ12345678", DataMode::Upload));
    EXPECT_EQ(data.Analyzer(), nullptr);
}

struct TextCase {
    int state;
    double value;
    const char* text;
    int alarm;  // 99: left untouched
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << "state " << c.state << ", value " << c.value; }

class ValueTexts : public DataManager, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ValueTexts, ChannelValueTextAndAlarm) {
    const TextCase c = GetParam();
    alpha->recordValue = [c](int, double* value, double*, int, uint64_t) {
        *value = c.value;
        return c.state;
    };
    CDataManager data(registry);
    ASSERT_TRUE(data.OpenFile("/records/run.dat"));
    int alarm = 99;
    EXPECT_EQ(data.GetChannelValueText(&alarm, 0, kFirst), c.text);
    EXPECT_EQ(alarm, c.alarm);
    EXPECT_EQ(data.GetChannelValueText(nullptr, 0, kFirst), c.text);
    EXPECT_EQ(data.FormatValue(0, c.state, c.value), c.text);
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    States, ValueTexts,
    ::testing::Values(
        TextCase{kValueValid, 50.0, "50.00", kAlarmNormal}, TextCase{kValueValid, 3.14159, "3.14", kAlarmLowLow},
        TextCase{kValueValid, 7.0, "7.00", kAlarmLow}, TextCase{kValueValid, 92.0, "92.00", kAlarmHigh},
        TextCase{kValueValid, 96.5, "96.50", kAlarmHighHigh}, TextCase{kValueValid, 90.0, "90.00", kAlarmNormal},
        TextCase{kValueMissing, 50.0, "-.--", 99}, TextCase{kValueNoneMarked, 50.0, "NONE", 99},
        TextCase{kValueOverflow, 50.0, "##.#", 99}, TextCase{kValueNone, 50.0, "", 99}, TextCase{5, 50.0, "", 99},
        TextCase{kValueValid, kInf, "-.--", kAlarmHighHigh}, TextCase{kValueValid, -kInf, "-.--", kAlarmLowLow},
        // A NaN goes to the analyzer, whose base shows it as missing.
        TextCase{kValueValid, kNaN, "-.--", kAlarmNormal}, TextCase{kValueNoneMarked, kInf, "-.--", 99},
        TextCase{kValueNone, kNaN, "", 99}, TextCase{kValueMissing, kNaN, "-.--", 99}),
    [](const ::testing::TestParamInfo<TextCase>& info) {
        const char* value = std::isnan(info.param.value)   ? "NaN"
                            : std::isinf(info.param.value) ? (info.param.value > 0 ? "Inf" : "MinusInf")
                                                           : "Finite";
        return "State" + std::to_string(info.param.state) + value + std::to_string(info.index);
    });

TEST(InfiniteValue, OnlyInfinitiesCount) {
    EXPECT_TRUE(acquisition::IsInfiniteValue(kInf));
    EXPECT_TRUE(acquisition::IsInfiniteValue(-kInf));
    EXPECT_FALSE(acquisition::IsInfiniteValue(kNaN));
    EXPECT_FALSE(acquisition::IsInfiniteValue(std::numeric_limits<double>::max()));
    EXPECT_FALSE(acquisition::IsInfiniteValue(0.0));
}

TEST_F(DataManager, NormalizedValues) {
    CDataManager data(registry);
    ASSERT_TRUE(data.OpenFile("/records/run.dat"));
    double value = 0;
    double fraction = 0;
    // Channel 0 reads 2 at 1020, in a range of 0..100.
    EXPECT_EQ(data.GetNormalizedValue(0, &value, &fraction, 0, 1020), kValueValid);
    EXPECT_DOUBLE_EQ(value, 2.0);
    EXPECT_DOUBLE_EQ(fraction, 0.02);
    // Without a fraction to fill, the analyzer's answer as it is.
    EXPECT_EQ(data.GetNormalizedValue(0, &value, nullptr, 2, 1020), kValueValid);
    // Channel 2's range has no width: no fraction, never an infinite one.
    EXPECT_EQ(data.GetNormalizedValue(0, &value, &fraction, 2, 1020), kValueNone);
    EXPECT_EQ(fraction, 0.0);
    // A value the analyzer does not have.
    EXPECT_EQ(data.GetNormalizedValue(0, &value, &fraction, 0, 5), kValueNone);
}

TEST_F(DataManager, SaveReportsTheAnalyzersResult) {
    CDataManager data(registry);
    ASSERT_TRUE(data.OpenFile("/records/run.dat"));
    EXPECT_TRUE(data.SaveFile("/out/a.dat", 1000, 1090));
    EXPECT_EQ(alpha->savePath, "/out/a.dat");
    EXPECT_EQ(alpha->saveFrom, 1000u);
    EXPECT_EQ(alpha->saveTo, 1090u);
    alpha->saveResult = 0;
    EXPECT_FALSE(data.SaveFile("/out/b.dat", 0, 0));
    EXPECT_EQ(alpha->savePath, "/out/b.dat");
}

TEST_F(DataManager, ClockAndUploadGoToTheAnalyzer) {
    CDataManager data(registry);
    ASSERT_TRUE(data.CreateTempStore("K04T7710001", DataMode::ClockSync));
    EXPECT_EQ(data.SyncDeviceTime(nullptr), 1);
    alpha->clockResult = 0;
    EXPECT_EQ(data.SyncDeviceTime(nullptr), 0);
    alpha->uploadRangeResult = 2;
    EXPECT_EQ(data.UploadHistoryRange(nullptr, 1, 0, 2, 3, nullptr, nullptr), 2);
}

struct SearchCase {
    const char* name;
    int channel;
    int direction;
    uint64_t start;
    float value;
    float tolerance;
    uint64_t hit;  // 0: none
};

void PrintTo(const SearchCase& c, std::ostream* out) { *out << c.name; }

class Search : public DataManager, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(Search, FindsTheFirstRecordInTolerance) {
    const SearchCase c = GetParam();
    CDataManager data(registry);
    ASSERT_TRUE(data.OpenFile("/records/run.dat"));
    acquisition::SearchRecord record;
    record.channel = c.channel;
    record.direction = c.direction;
    record.position = c.start;
    record.value = c.value;
    record.tolerance = c.tolerance;
    data.FindValue(record);
    EXPECT_EQ(record.position, c.hit);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Search,
    ::testing::Values(SearchCase{"ForwardFromFirst", 0, 0, kFirst, 5, 0.05f, 1050},
                      SearchCase{"BackwardFromLast", 0, 1, kLast, 5, 0.05f, 1050},
                      SearchCase{"ForwardPastTheOnlyHit", 0, 0, 1060, 5, 0.05f, 0},
                      SearchCase{"BackwardBelowTheFirstRecord", 0, 1, 1040, 5, 0.05f, 0},
                      SearchCase{"WithinTolerance", 0, 0, kFirst, 5.4f, 0.5f, 1050},
                      SearchCase{"NearerTheNextRecord", 0, 0, kFirst, 5.6f, 0.5f, 1060},
                      SearchCase{"AllShownChannels", -1, 0, kFirst, 3, 0.05f, 1030},
                      SearchCase{"AllShownChannelsFirstInChannelOrder", -1, 0, kFirst, 50, 0.05f, 1000},
                      SearchCase{"HiddenChannelNotAmongAll", -1, 0, kFirst, 103, 0.05f, 0},
                      SearchCase{"HiddenChannelByNumber", 1, 0, kFirst, 103, 0.05f, 1030},
                      SearchCase{"StartBeforeFirst", 0, 0, kFirst - 1, 5, 0.05f, 0},
                      SearchCase{"StartAfterLast", 0, 1, kLast + 1, 5, 0.05f, 0},
                      SearchCase{"StartBeyond32Bits", 0, 1, (uint64_t{1} << 32) + 1050, 5, 0.05f, 0},
                      SearchCase{"ChannelBeyondTheBlock", 3, 0, kFirst, 5, 0.05f, 0},
                      SearchCase{"ChannelBelowAll", -2, 0, kFirst, 5, 0.05f, 0}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

// With no record interval the search could never move on; it ends at once
// without a hit, even where the start record would match.
TEST_F(DataManager, SearchWithoutRecordIntervalHasNoHit) {
    alpha->fillConfig = [](_tagDevConfig& config) {
        FillThreeChannels(config);
        config.RecordInterval = 0;
    };
    CDataManager data(registry);
    ASSERT_TRUE(data.OpenFile("/records/run.dat"));
    acquisition::SearchRecord record;
    record.position = 1050;
    record.value = 5;
    alpha->recordValueCalls = 0;
    data.FindValue(record);
    EXPECT_EQ(record.position, 0u);
    EXPECT_EQ(alpha->recordValueCalls, 0);
}

}  // namespace
}  // namespace acquisition_test

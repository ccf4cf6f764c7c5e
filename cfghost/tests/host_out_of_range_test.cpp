// Values outside what their fields take, wherever the pages keep them (a
// channel, a math channel not on show): the host names the first of them
// after an upload, asks before it takes a file that holds them and before it
// downloads them to an instrument that does not hold them already; an
// unchanged upload goes back without a question. A file named as another
// model's is refused, and one of the same length that is not named so is
// asked about with the values its fields would not take.
#include <gtest/gtest.h>

#include <QTabWidget>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "host_test_support.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "temp_folder.h"

namespace cfghost {
namespace {

using cfghost_testing::RunTransfer;

struct GuardSetting {
    const char* key;
    const char* value;
};

// A value out of range put into a saved file, on a channel the page does not
// show first, and how the host names it.
struct HiddenValue {
    std::string plugin;
    std::string sim;
    const char* version = nullptr;
    const char* section = nullptr;  // of the guard settings a download needs
    std::vector<GuardSetting> guards;
    std::size_t at = 0;      // the file's byte
    std::string bytes;       // put there
    const char* named;       // in the host's words: "place > label: value"
    std::size_t markAt = 0;  // a model that downloads only what is marked: the mark set (0: none)
};

void PrintTo(const HiddenValue& row, std::ostream* os) { *os << row.plugin; }

std::vector<HiddenValue> HiddenValues() {
    const std::vector<GuardSetting> commit{{"CommitWord", "0x5AA5"}};
    return {
        // Input channel 3's burnout code (record 48 bytes from 124, the code at 32).
        {"T6BS776_en", "T6BS776", nullptr, "T6BS", commit, 124 + 2 * 48 + 32, "\x4D",
         "Input > Channel03 > Burnout: 77"},
        {"T6BS776_cn", "T6BS776", nullptr, "T6BS", commit, 124 + 2 * 48 + 32, "\x4D",
         "输入组态 > 通道03 > 短偶处理: 77"},
        // T3BS553: the input records of 50 bytes from 64.
        {"T3BS553_en", "T3BS553", nullptr, "T3BS", commit, 64 + 2 * 50 + 32, "\x4D", "Input > Channel03 > Burnout: 77"},
        // K55T774: the input records of 60 bytes from 80, the burnout code at 43.
        {"K55T774_en",
         "K55T774",
         nullptr,
         "K55",
         {{"CommitWord", "0x5AA5"}, {"ChecksumAddend", "0x1234"}},
         80 + 2 * 60 + 43,
         "\x4D",
         "Input > Channel03 > Burnout: 77"},
        // A filter byte of 200, 20.0 s in a 0.0 .. 9.9 field, named alike in
        // T6BS776 (input channel 5, at 30) and K55T774 (channel 3, at 41).
        {"T6BS776_en", "T6BS776", nullptr, "T6BS", commit, 124 + 4 * 48 + 30, "\xC8",
         "Input > Channel05 > Filter: 20.0"},
        {"K55T774_cn",
         "K55T774",
         nullptr,
         "K55",
         {{"CommitWord", "0x5AA5"}, {"ChecksumAddend", "0x1234"}},
         80 + 2 * 60 + 41,
         "\xC8",
         "输入组态 > 通道03 > 滤波: 20.0"},
        // K04T77x: math channel 5's scale high (math blocks of 824 bytes from
        // 25156, the value at 112), and its changed mark (from 25092).
        {"K04T77x_en",
         "K04T77x",
         "1156",
         nullptr,
         {},
         25156 + 4 * 824 + 112,
         std::string("\xFF\xFF\xFF\x7F", 4),
         "MathCfg > Channel V005 > Scale: 214748364.7",
         25092 + 4 * 4},
    };
}

class OutOfRangeTest : public cfghost_testing::HostTest<testing::TestWithParam<HiddenValue>> {
protected:
    void SetUp() override {
        HostTest::SetUp();
        const HiddenValue& row = GetParam();
        sim::Guards guards;
        for (const GuardSetting& guard : row.guards) {
            platform::ProfileWriteString(platform::JoinPath(platform::ProgramFolder(), "Config.ini"), row.section,
                                         guard.key, guard.value);
            const auto value = static_cast<uint32_t>(std::stoul(guard.value, nullptr, 0));
            if (std::string(guard.key) == "CommitWord") guards.commitWord = static_cast<uint16_t>(value);
            if (std::string(guard.key) == "ChecksumAddend") guards.checksumAddend = value;
        }
        instrument.emplace(true, row.sim.c_str(), guards);
        options = instrument->Options("en");
        options.plugin = cfghost_testing::PluginFile(row.plugin);
        if (row.version != nullptr) options.version = row.version;
    }

    std::string Saved(HostWindow& host, const std::string& name) {
        const std::string path = folder.path() + "/" + name;
        if (!host.SaveConfigFile(path)) return {};
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string File(const std::string& name, const std::string& bytes) {
        const std::string path = folder.path() + "/" + name;
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return path;
    }

    std::optional<cfghost_testing::SimulatedInstrument> instrument;
    HostOptions options;
    testing_support::TempFolder folder;
};

bool Names(const std::string& message, const std::string& named) { return message.find(named) != std::string::npos; }

TEST_P(OutOfRangeTest, AHiddenValueIsNamedOnOpeningOnDownloadAndAfterAnUpload) {
    const HiddenValue& row = GetParam();
    HostWindow host(options);
    ASSERT_TRUE(RunTransfer(host, true));
    ASSERT_EQ(host.LastResult(), 0) << messages.First();
    ASSERT_TRUE(messages.informed.empty()) << "the instrument holds nothing out of range: " << messages.First();
    std::string bytes = Saved(host, "uploaded.cfg");
    ASSERT_GE(bytes.size(), row.at + row.bytes.size());
    bytes.replace(row.at, row.bytes.size(), row.bytes);
    if (row.markAt != 0) bytes[row.markAt] = 1;
    const std::string patched = File("patched.cfg", bytes);

    // Asked before the file is taken; declined, the upload stays on show.
    messages.confirm = false;
    const int pages = host.Pages()->count();
    EXPECT_FALSE(host.OpenConfigFile(patched));
    ASSERT_EQ(messages.asked.size(), 1u);
    EXPECT_TRUE(Names(messages.asked[0], row.named)) << messages.asked[0];
    EXPECT_TRUE(Names(messages.asked[0], patched)) << messages.asked[0];
    EXPECT_EQ(host.Pages()->count(), pages);
    EXPECT_FALSE(host.HasUnsavedEdits());

    messages.confirm = true;
    ASSERT_TRUE(host.OpenConfigFile(patched));
    ASSERT_EQ(messages.asked.size(), 2u);
    // The instrument does not hold the file: asked before it goes there.
    ASSERT_TRUE(RunTransfer(host, false));
    EXPECT_EQ(host.LastResult(), 0) << messages.First();
    ASSERT_EQ(messages.asked.size(), 3u);
    EXPECT_TRUE(Names(messages.asked[2], row.named)) << messages.asked[2];
    EXPECT_TRUE(messages.informed.empty()) << messages.First();

    // Uploaded again, it is named at once; downloaded unchanged, nothing is asked.
    HostWindow second(options);
    ASSERT_TRUE(RunTransfer(second, true));
    ASSERT_EQ(second.LastResult(), 0) << messages.First();
    ASSERT_EQ(messages.informed.size(), 1u);
    EXPECT_TRUE(Names(messages.First(), row.named)) << messages.First();
    ASSERT_TRUE(RunTransfer(second, false));
    EXPECT_EQ(second.LastResult(), 0) << messages.informed.back();
    EXPECT_EQ(messages.asked.size(), 3u) << messages.asked.back();
}

std::string HiddenValueName(const testing::TestParamInfo<HiddenValue>& info) {
    return info.param.plugin + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Families, OutOfRangeTest, testing::ValuesIn(HiddenValues()), HiddenValueName);

class ForeignFile : public cfghost_testing::HostTest<> {
protected:
    std::string File(const std::string& name, const std::string& bytes) {
        const std::string path = folder.path() + "/" + name;
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return path;
    }

    testing_support::TempFolder folder;
};

// A T3BS550 configuration is as long as a T3BS553 one: named as T3BS550's
// files are, it is refused by its name; under another name, the values that
// land outside the T3BS553 fields are named before it is taken.
TEST_F(ForeignFile, NamedAsAnotherModelsIsRefusedAndOtherwiseAskedAbout) {
    const std::string other = cfghost_testing::SavedBy("T3BS550_en");
    HostOptions options;
    options.plugin = cfghost_testing::PluginFile("T3BS553_en");
    HostWindow host(options);
    ASSERT_EQ(other.size(), static_cast<std::size_t>(4314));
    EXPECT_FALSE(host.OpenConfigFile(File("boiler.T3BS550", other)));
    ASSERT_EQ(messages.informed.size(), 1u);
    EXPECT_TRUE(Names(messages.First(), "is named as a T3BS550 configuration (its name ends in .t3bs550)"))
        << messages.First();
    EXPECT_TRUE(messages.asked.empty());
    EXPECT_EQ(host.Pages()->count(), 0);

    messages.confirm = false;
    EXPECT_FALSE(host.OpenConfigFile(File("boiler.cfg", other)));
    ASSERT_EQ(messages.asked.size(), 1u);
    EXPECT_TRUE(Names(messages.asked[0], "boiler.cfg holds values outside what their fields take"))
        << messages.asked[0];
    EXPECT_EQ(host.Pages()->count(), 0);

    // Its own files open without a word.
    EXPECT_TRUE(host.OpenConfigFile(File("boiler.t3bs553", cfghost_testing::SavedBy("T3BS553_en"))));
    EXPECT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(messages.informed.size(), 1u);
}

// A New configuration of T6BS776 shows display groups at channels 25-29,
// which a 24-input instrument has not: uploaded back they are named, and its
// saved file, the same model's, is asked about for those values alone.
TEST_F(ForeignFile, AConfigurationOfTheSameModelIsNotCalledAnotherModels) {
    platform::ProfileWriteString(platform::JoinPath(platform::ProgramFolder(), "Config.ini"), "T6BS", "CommitWord",
                                 "0x5AA5");
    cfghost_testing::SimulatedInstrument instrument(true, "T6BS776", {.commitWord = 0x5AA5});
    HostOptions options = instrument.Options("cn");
    options.plugin = cfghost_testing::PluginFile("T6BS776_cn");
    HostWindow host(options);
    ASSERT_TRUE(host.NewConfiguration());
    ASSERT_TRUE(cfghost_testing::RunTransfer(host, false));
    ASSERT_EQ(host.LastResult(), 0) << messages.First();
    ASSERT_TRUE(cfghost_testing::RunTransfer(host, true));
    ASSERT_EQ(host.LastResult(), 0) << messages.First();
    ASSERT_EQ(messages.informed.size(), 1u);
    EXPECT_TRUE(Names(messages.First(), "部分参数的值超出其允许范围")) << messages.First();
    const std::string path = folder.path() + "/line1.t6bs776";
    ASSERT_TRUE(host.SaveConfigFile(path));

    HostWindow reopened(options);
    ASSERT_TRUE(reopened.OpenConfigFile(path));
    ASSERT_EQ(messages.asked.size(), 1u);
    const std::string& asked = messages.asked[0];
    EXPECT_TRUE(Names(asked, path + " 中有参数的值超出其允许范围")) << asked;
    EXPECT_FALSE(Names(asked, "型号")) << asked;
}

// A file of random bytes of the image's length: taken only when the user says
// so, with the first values named and more said to follow; its download is
// asked about and, declined, sends nothing.
TEST_F(ForeignFile, ARandomImageIsAskedAboutBeforeItIsTakenAndBeforeItIsDownloaded) {
    cfghost_testing::SimulatedInstrument instrument(true, "T6BS776");
    HostOptions options = instrument.Options("en");
    options.plugin = cfghost_testing::PluginFile("T6BS776_en");
    std::mt19937 random(43);
    std::string bytes(8104, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
    HostWindow host(options);
    ASSERT_TRUE(host.OpenConfigFile(File("random.cfg", bytes))) << messages.First();
    ASSERT_EQ(messages.asked.size(), 1u);
    const std::string& asked = messages.asked[0];
    EXPECT_TRUE(Names(asked, "\n... and more\n")) << asked;
    const auto lines = std::count(asked.begin(), asked.end(), '\n');
    EXPECT_EQ(lines, 7) << "the question, five values, the more, the question: " << asked;

    messages.confirm = false;
    const int requests = instrument.server->RequestsReceived();
    EXPECT_FALSE(host.StartDownload());
    ASSERT_EQ(messages.asked.size(), 2u);
    EXPECT_TRUE(Names(messages.asked[1], "Download all the same?")) << messages.asked[1];
    EXPECT_EQ(instrument.server->RequestsReceived(), requests) << "nothing was sent";
    EXPECT_FALSE(host.Busy());
}

}  // namespace
}  // namespace cfghost

// A configuration read from an instrument whose saved configuration cannot be
// written (a full disk): the read is not taken as done, the file keeps what
// the next start will find, and the analyzer and the device list say which
// file and why. First through the analyzers, then as the device list's
// 更新设备组态 runs it.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "acquisition/acquisition_control.h"
#include "acquisition/acquisition_texts.h"
#include "acquisition/data_folders.h"
#include "acquisition/instrument.h"
#include "acquisition/port.h"
#include "acquisition/port_list.h"
#include "family_bench.h"
#include "file_size_limit.h"
#include "platform/whole_file.h"
#include "sim/line.h"
#include "sim_link.h"
#include "test_host.h"
#include "text/common_texts.h"
#include "text/resource_texts.h"

namespace plotparse_test {
namespace {

using acquisition::DataMode;

std::string FileBytes(const std::string& path) {
    std::string bytes;
    platform::ReadWholeFile(path, bytes);
    return bytes;
}

// A model and the extension of its saved configurations.
struct SavedModel {
    const char* model;
    const char* configExt;
};

void PrintTo(const SavedModel& m, std::ostream* out) { *out << m.model; }

class ConfigSave : public ::testing::TestWithParam<SavedModel> {};

TEST_P(ConfigSave, AReadWhoseConfigurationCannotBeSavedSaysWhichFileAndWhy) {
    UseFixedTimeZone();
    const InstalledFamilies families;
    SimulatedInstrument instrument(GetParam().model, Line::kTcp, 1);
    const std::string identity = ReadIdentity(instrument.link());
    const std::string name = std::string("CFG1-") + GetParam().model;
    const auto live = families.NewManager();
    ASSERT_TRUE(live->AttachDevice(identity, name, DataMode::DeviceConfig));
    IAnalyzer& analyzer = *live->Analyzer();
    ASSERT_EQ(analyzer.ReadDeviceConfig(&instrument.link(), nullptr, nullptr), 0);
    std::string path;
    EXPECT_EQ(analyzer.LastWriteError(&path), 0);
    const std::string saved = acquisition::ProductDataFolder() + name + "." + GetParam().configExt;
    const std::string before = FileBytes(saved);
    ASSERT_FALSE(before.empty());

    {
        const testing_support::FileSizeLimit full(0);
        EXPECT_EQ(analyzer.ReadDeviceConfig(&instrument.link(), nullptr, nullptr), kReadConfigNotSaved);
    }
    EXPECT_EQ(analyzer.LastWriteError(&path), EFBIG);
    EXPECT_EQ(path, saved);
    EXPECT_EQ(live->WriteFault().path, saved);
    EXPECT_EQ(FileBytes(saved), before) << "the next start finds the configuration saved before";

    // Once the disk takes it again, so does the next read.
    EXPECT_EQ(analyzer.ReadDeviceConfig(&instrument.link(), nullptr, nullptr), 0);
    EXPECT_EQ(analyzer.LastWriteError(nullptr), 0);
}

INSTANTIATE_TEST_SUITE_P(Families, ConfigSave,
                         ::testing::Values(SavedModel{"ZM44744", "TPX"}, SavedModel{"Y8BS574", "VGY"}),
                         [](const auto& info) { return std::string(info.param.model); });

// 更新设备组态 on a full disk: the row does not say 采集停止 as after an update
// but that the update failed, with the file and the reason; the instrument
// keeps the configuration saved before, which the file still holds.
TEST(ConfigSaveOnUpdate, TheRowSaysTheUpdateFailedWithTheFileAndTheReason) {
    UseFixedTimeZone();
    for (const app_text::TextTable& table : {app_text::CommonTexts(), acquisition::AcquisitionTexts()})
        ASSERT_TRUE(app_text::RegisterTextTable(table));
    const InstalledFamilies families;
    sim::Line line(sim::Line::Transport::kTcp, {{"K38J547", 1}});
    acquisition_test::TestHost host(families.registry(), true);
    acquisition::CModuleList list(host.timers);
    acquisition::CQZModule* port = list.AddPort(
        std::make_unique<acquisition::CQZModule>(host, 1, "Line", 0, testing_support::LinkParamFor(line.server())));
    port->AddDevice(std::make_unique<acquisition::CQZEquip>(
        host, 1, "Meter", 1,
        _tagEquipParam{.Addr = 1, .BreakType = 0, .ReadInt = 1, .Status = 0, .ReadFrq = 500, .BKClr = 0}));
    acquisition::CQZEquip& meter = *port->FindDevice(1);
    const auto update = [&] {
        ASSERT_EQ(port->Connect(0), 1);
        ASSERT_TRUE(host.RunUntil([&] { return !port->Connecting() && !port->TimerRunning(10); }));
    };
    update();
    ASSERT_EQ(meter.State(), acquisition::kStateConfigured);
    EXPECT_EQ(meter.StatusText(), "采集停止");
    const std::string saved = acquisition::ProductDataFolder() + "CFG1-1.BWN";
    const std::string before = FileBytes(saved);
    ASSERT_FALSE(before.empty());

    {
        const testing_support::FileSizeLimit full(0);
        update();
    }
    EXPECT_EQ(meter.StatusText(),
              "设备组态信息更新失败：未能写入" + saved + "，原因：" + app_text::SystemErrorText(EFBIG));
    EXPECT_EQ(meter.State(), acquisition::kStateConfigured) << "the configuration saved before is kept";
    EXPECT_EQ(FileBytes(saved), before);

    update();
    EXPECT_EQ(meter.StatusText(), "采集停止");
}

// 更新设备组态 of a port: the port's row blames the line ("实时通讯失败！请检查
// 设备！") only when an instrument failed on it; on a full disk where every
// instrument answered it names the file and the reason, and when all went
// well it says nothing.
TEST(ConfigSaveOnUpdate, ThePortRowBlamesTheLineOnlyWhenItFailed) {
    UseFixedTimeZone();
    for (const app_text::TextTable& table : {app_text::CommonTexts(), acquisition::AcquisitionTexts()})
        ASSERT_TRUE(app_text::RegisterTextTable(table));
    const InstalledFamilies families;
    sim::Line line(sim::Line::Transport::kPty, {{"K38J547", 1}, {"Y8BS574", 2}});
    const std::string notSaved = "设备组态信息更新失败：未能写入" + acquisition::ProductDataFolder() +
                                 "CFG1-1.BWN，原因：" + app_text::SystemErrorText(EFBIG);
    struct Case {
        const char* what;
        bool diskFull;
        int secondAddress;  // 9: nobody answers there
        std::string portRow;
    } cases[] = {
        {"every instrument answered, the disk is full", true, 2, notSaved},
        {"one did not answer, the disk is full", true, 9, "实时通讯失败！请检查设备！"},
        // A port on which one instrument was read stays usable.
        {"one did not answer", false, 9, ""},
        {"all went well", false, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New instruments: no configuration saved before keeps the port usable.
        for (const auto& entry : std::filesystem::directory_iterator(acquisition::ProductDataFolder())) {
            if (entry.path().filename().string().rfind("CFG1-", 0) == 0) std::filesystem::remove(entry.path());
        }
        acquisition_test::TestHost host(families.registry(), true);
        acquisition::CModuleList list(host.timers);
        acquisition::CQZModule* port = list.AddPort(
            std::make_unique<acquisition::CQZModule>(host, 1, "Line", 0, testing_support::LinkParamFor(line.server())));
        for (const int address : {1, c.secondAddress}) {
            port->AddDevice(std::make_unique<acquisition::CQZEquip>(
                host, address == 1 ? 1 : 2, "Meter", 1,
                _tagEquipParam{
                    .Addr = address, .BreakType = 0, .ReadInt = 1, .Status = 0, .ReadFrq = 500, .BKClr = 0}));
        }
        {
            std::optional<testing_support::FileSizeLimit> full;
            if (c.diskFull) full.emplace(0);
            ASSERT_EQ(port->Connect(0), 1);
            ASSERT_TRUE(host.RunUntil([&] { return !port->Connecting() && !port->TimerRunning(10); }));
        }
        EXPECT_EQ(port->StatusText(), c.portRow);
    }
}

// The single-device start on a full disk: the message names the file and
// the reason, not the line, which worked.
TEST(ConfigSaveOnUpdate, ASingleDeviceStartOnAFullDiskNamesTheFileNotTheLine) {
    UseFixedTimeZone();
    for (const app_text::TextTable& table : {app_text::CommonTexts(), acquisition::AcquisitionTexts()})
        ASSERT_TRUE(app_text::RegisterTextTable(table));
    const InstalledFamilies families;
    sim::Line line(sim::Line::Transport::kTcp, {{"K38J547", 1}});
    acquisition_test::TestHost host(families.registry(), false);
    acquisition::AcquisitionControl control(host);
    const testing_support::FileSizeLimit full(0);
    EXPECT_EQ(control.StartSingle(testing_support::LinkParamFor(line.server()),
                                  {.Addr = 1, .BreakType = 0, .ReadInt = 1, .Status = 0, .ReadFrq = 500, .BKClr = 0}),
              acquisition::AcquisitionControl::StartResult::Failed);
    EXPECT_EQ(control.StartFailureText(), "设备组态信息更新失败：未能写入" + acquisition::ProductDataFolder() +
                                              "CFG1-1.BWN，原因：" + app_text::SystemErrorText(EFBIG));
}

}  // namespace
}  // namespace plotparse_test

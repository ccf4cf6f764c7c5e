// What the slots of a communication break hold in a saved history file, for
// every break setting (断线设置): the values that setting records where the
// family's records can hold them, a break ("NONE") where they cannot, and
// never a reading that was not measured. First through the analyzers alone,
// then as the program acquires: a port of three instruments on one line, one
// of them falling silent and then the line's cable pulled, saved at the stop
// and reopened.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "acquisition/acquisition_texts.h"
#include "acquisition/data_folders.h"
#include "acquisition/instrument.h"
#include "acquisition/port.h"
#include "acquisition/port_list.h"
#include "family_bench.h"
#include "line_port.h"
#include "settings/config_settings.h"
#include "sim/models.h"
#include "sim_link.h"
#include "test_host.h"
#include "text/resource_texts.h"

namespace plotparse_test {
namespace {

namespace fs = std::filesystem;
using acquisition::DataMode;

constexpr double kAnyValue = std::numeric_limits<double>::quiet_NaN();

// What a break setting records for a model's slots, as the value of channel 0.
struct BreakCase {
    const char* model;
    int breakType;
    double measured;  // channel 0 as the simulator serves it
    int state;        // of the break's slots
    double value;     // of a valid state; kAnyValue: not checked
};

void PrintTo(const BreakCase& c, std::ostream* out) { *out << c.model << " break setting " << c.breakType; }

// Y8BS574: 22000 at a ratio of 10 (220.0), 0xFFFF the range's high fill
// (655.35); K38J547: 65535 of 0..100. ZM44744, whose records mark missing
// values, for comparison.
const BreakCase kBreakCases[] = {
    {"Y8BS574", 0, 220.0, kValueNoneMarked, 0},     // 通讯中断
    {"Y8BS574", 1, 220.0, kValueValid, 220.0},      // 保持当前值
    {"Y8BS574", 2, 220.0, kValueValid, kAnyValue},  // 填充最大值
    {"Y8BS574", 3, 220.0, kValueValid, 0.0},        // 填充最小值
    {"Y8BS574", 4, 220.0, kValueNoneMarked, 0},     // "none", which these models cannot show
    {"Y8BS574", 5, 220.0, kValueNoneMarked, 0},     // "-.--"
    {"Y8BS574", 6, 220.0, kValueNoneMarked, 0},     // "##.#"
    {"K38J547", 0, 100.0, kValueNoneMarked, 0},     //
    {"K38J547", 2, 100.0, kValueValid, 100.0},      // the range's high end
    {"K38J547", 3, 100.0, kValueValid, 0.0},        // its low end
    {"ZM44744", 0, 12.0, kValueMissing, 0},         // marked "-.--" in the record
    {"ZM44744", 4, 12.0, kValueNoneMarked, 0},      //
    {"ZM44744", 6, 12.0, kValueOverflow, 0},        //
};

uint64_t SlotsOf(const _tagDevConfig& config) {
    if (config.FirstTime == 0 || config.RecordInterval == 0) return 0;
    return (config.LastTime - config.FirstTime) / config.RecordInterval + 1;
}

// One instrument of a case, acquiring into its live store.
struct Acquiring {
    Acquiring(const InstalledFamilies& families, const BreakCase& c)
        : facts(c), instrument(c.model, Line::kTcp, 1), live(families.NewManager()) {
        const std::string identity = ReadIdentity(instrument.link());
        const std::string configName = std::string("CFG-") + c.model + "-" + std::to_string(c.breakType);
        EXPECT_TRUE(live->AttachDevice(identity, configName, DataMode::DeviceConfig)) << c.model;
        EXPECT_EQ(live->Analyzer()->ReadDeviceConfig(&instrument.link(), nullptr, nullptr), 0) << c.model;
        live->AdoptAnalyzerConfig();
        EXPECT_TRUE(live->CreateTempStore(identity, DataMode::Live)) << c.model;
    }
    // One poll: the instrument's answer, or none (the closed link a pulled
    // cable leaves) under the case's break setting.
    int Poll(bool answered) {
        return live->Analyzer()->FetchDeviceData(0, answered ? &instrument.link() : nullptr, facts.breakType);
    }

    const BreakCase& facts;
    SimulatedInstrument instrument;
    std::shared_ptr<acquisition::CDataManager> live;
};

// Every case at once, so that the seconds of the break are spent once: two
// records, a break of more than two whole slots, records again; then each
// saved file holds the measured value outside the break and the setting's
// record in each slot of it.
TEST(Breaks, EachBreakSettingRecordsTheSlotsOfABreakAsTheFamilysRecordsCan) {
    UseFixedTimeZone();
    const InstalledFamilies families;
    std::vector<std::unique_ptr<Acquiring>> cases;
    for (const BreakCase& c : kBreakCases) cases.push_back(std::make_unique<Acquiring>(families, c));
    ASSERT_FALSE(::testing::Test::HasFailure());
    const auto pollAll = [&](bool answered, std::chrono::milliseconds span) {
        const auto until = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < until) {
            for (auto& one : cases) ASSERT_EQ(one->Poll(answered), answered ? 1 : 0) << one->facts.model;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    };
    pollAll(true, std::chrono::milliseconds(1500));
    const int64_t lastBefore = std::time(nullptr);  // records every second
    pollAll(false, std::chrono::milliseconds(3100));
    const int64_t firstAfter = std::time(nullptr);
    pollAll(true, std::chrono::milliseconds(1200));
    ASSERT_GE(firstAfter - lastBefore, 3) << "two whole slots without an answer";

    for (auto& one : cases) {
        const BreakCase& c = one->facts;
        SCOPED_TRACE(::testing::PrintToString(c));
        const std::string path = DataPath(std::string("breaks-") + c.model + "-" + std::to_string(c.breakType) + "." +
                                          one->live->GetFileExt());
        ASSERT_TRUE(one->live->SaveFile(path, 0, 0));
        const auto file = families.NewManager();
        ASSERT_TRUE(file->OpenFile(path));
        const _tagDevConfig& config = *file->Config();
        ASSERT_GE(SlotsOf(config), 5u);
        int slots = 0;
        for (uint64_t t = config.FirstTime; t <= config.LastTime; t += config.RecordInterval) {
            double value = 0;
            const int state = file->GetNormalizedValue(0, &value, nullptr, 0, t);
            const auto time = static_cast<int64_t>(t);
            if (time > lastBefore && time < firstAfter) {
                ++slots;
                EXPECT_EQ(state, c.state) << "slot " << t << " of the break";
                if (c.state == kValueValid && !std::isnan(c.value)) {
                    EXPECT_FLOAT_EQ(value, c.value) << t;
                }
            } else if (time <= lastBefore - 1 || time >= firstAfter + 1) {
                // Well outside the break every slot was polled in time.
                EXPECT_EQ(state, kValueValid) << t;
                EXPECT_FLOAT_EQ(value, c.measured) << t;
            }
        }
        EXPECT_GE(slots, 2);
    }
}

// The program's acquisition of a line: a Y8BS574, a K38J547 and a ZM44744
// under the default break setting. The Y8BS574 falls silent, then the
// line's cable is pulled and plugged in again; the saved files hold what was
// measured or a break, never a reading that was not measured.
TEST(Breaks, ASilenceAndAPulledCableLeaveBreaksInTheSavedFilesOfEveryFamily) {
    UseFixedTimeZone();
    ASSERT_TRUE(app_text::RegisterTextTable(acquisition::AcquisitionTexts()));
    const InstalledFamilies families;
    struct Station {
        const char* model;
        uint8_t address;
        double measured;
        sim::Slave slave;
    };
    Station stations[] = {{"Y8BS574", 1, 220.0, sim::Slave(1)},
                          {"K38J547", 2, 100.0, sim::Slave(2)},
                          {"ZM44744", 3, 12.0, sim::Slave(3)}};
    std::vector<sim::Slave*> slaves;
    for (Station& station : stations) {
        sim::FindModel(station.model)->configure(station.slave);
        station.slave.setAddress(station.address);
        slaves.push_back(&station.slave);
    }
    std::unique_ptr<sim::Server> server = sim::Server::StartTcp(slaves);
    CModbusR::_tagCommParam param = testing_support::LinkParamFor(*server);
    param.CommSleep = 300;
    const auto tcpPort = static_cast<uint16_t>(param.TCPPort);

    const std::string saved = acquisition::ProductDataFolder() + "saved";
    const _tagSaveParam save{.Autoflag = 0, .AutoTime = 0, .SavePath = saved + "/"};
    ASSERT_TRUE(SaveSaveParam(&save));
    acquisition_test::TestHost host(families.registry(), true);
    acquisition::CModuleList list(host.timers);
    std::vector<std::pair<std::string, uint8_t>> instruments;
    for (const Station& station : stations) instruments.emplace_back(station.model, station.address);
    acquisition::CQZModule* port = AddConfiguredLine(host, list, param, instruments);
    ASSERT_NE(port, nullptr);
    ASSERT_FALSE(::testing::Test::HasFailure());
    ASSERT_EQ(list.ConnectOrStartAll(-1), 1);
    host.RunFor(2500);

    // The Y8BS574 answers nobody for a while, then the whole line is gone.
    stations[0].slave.setAddress(200);
    host.RunFor(3500);
    stations[0].slave.setAddress(1);
    host.RunFor(2500);
    server.reset();
    host.RunFor(3500);
    server = sim::Server::StartTcp(slaves, tcpPort);
    ASSERT_TRUE(host.RunUntil(
        [&] {
            bool all = true;
            port->ForEachDevice([&](acquisition::CQZEquip& e) { all = all && e.StatusText() == "数据采集中..."; });
            return all;
        },
        20000));
    host.RunFor(2500);
    ASSERT_EQ(list.StopAll(-1, acquisition::kSaveOnStop), 1);

    for (const Station& station : stations) {
        SCOPED_TRACE(station.model);
        const std::string folder = saved + "/Line/" + station.model;
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path().string());
        ASSERT_EQ(files.size(), 1u);
        const auto file = families.NewManager();
        ASSERT_TRUE(file->OpenFile(files[0]));
        const _tagDevConfig& config = *file->Config();
        int measured = 0;
        int breaks = 0;
        for (uint64_t t = config.FirstTime; t <= config.LastTime; t += config.RecordInterval) {
            double value = 0;
            const int state = file->GetNormalizedValue(0, &value, nullptr, 0, t);
            if (state == kValueValid) {
                ++measured;
                EXPECT_FLOAT_EQ(value, station.measured) << "a reading at " << t << " that was not measured";
            } else {
                ++breaks;
                // A record that came late is a plain break; the ZM44744 marks
                // a failed poll's values as missing.
                EXPECT_TRUE(state == kValueNoneMarked ||
                            (station.model == std::string("ZM44744") && state == kValueMissing))
                    << "state " << state << " at " << t;
            }
        }
        EXPECT_GE(measured, 5);
        // At least the pulled cable's seconds, and the Y8BS574's silence.
        EXPECT_GE(breaks, station.address == 1 ? 5 : 2);
    }
}

}  // namespace
}  // namespace plotparse_test

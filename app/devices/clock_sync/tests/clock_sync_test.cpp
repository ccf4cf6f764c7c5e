// Clock synchronisation of the port list's instruments on simulated lines of
// Y8BS574 meters, through the real family analyzer: the PC's time reaches the
// instruments that answer, a silent one counts as a failure, and a port that
// is busy is never opened.
#include <gtest/gtest.h>

#include <ctime>

#include "acquisition/instrument.h"
#include "devices/clock_sync/clock_sync.h"
#include "devices/upload/device_tool_texts.h"
#include "family_bench.h"
#include "sim/line.h"
#include "sim/recorded_history.h"
#include "sim_link.h"
#include "test_host.h"
#include "timezone/time_zone.h"

namespace devices {
namespace {

using acquisition::CQZEquip;
using acquisition::CQZModule;

class ClockSync : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        plotparse_test::UseFixedTimeZone();
        families = new plotparse_test::InstalledFamilies;
    }
    static void TearDownTestSuite() {
        delete families;
        families = nullptr;
    }

    void SetUp() override { ASSERT_TRUE(app_text::RegisterTextTable(DeviceToolTexts())); }

    // Port `id` on the line with instruments at these addresses (ids 1, 2, ...).
    CQZModule& AddPort(int id, sim::Line& line, std::initializer_list<int> addresses) {
        auto port = std::make_unique<CQZModule>(host, id, "COM" + std::to_string(id), 0,
                                                testing_support::LinkParamFor(line.server()));
        int instrument = 0;
        for (int address : addresses) {
            const _tagEquipParam settings{
                .Addr = address, .BreakType = 0, .ReadInt = 1, .Status = 0, .ReadFrq = 500, .BKClr = 0};
            ++instrument;
            port->AddDevice(
                std::make_unique<CQZEquip>(host, instrument, "I" + std::to_string(instrument), id, settings));
        }
        return *ports.AddPort(std::move(port));
    }

    // The instrument's clock as UTC seconds (instrument time is local time).
    static int64_t ClockOf(sim::Slave& slave) {
        const std::optional<sim::Bytes> reply = slave.handle({0x14, 0x00});
        if (!reply || reply->size() != 8) return 0;
        return tz::LocalToUtcTime(sim::meter48::CalendarSeconds(reply->data() + 2));
    }

    static plotparse_test::InstalledFamilies* families;
    acquisition_test::TestHost host{families->registry(), true};
    acquisition::CModuleList ports{host.timers};
};
plotparse_test::InstalledFamilies* ClockSync::families = nullptr;

TEST_F(ClockSync, APortOfThreeWithOneSilentSetsTwoClocksToThePcs) {
    sim::Line line(sim::Line::Transport::kPty, {{"Y8BS574", 1}, {"Y8BS574", 2}});
    AddPort(1, line, {1, 2, 3});
    // The simulated clocks stand still once set, so each is compared with the
    // PC's time around its own setting.
    std::vector<std::pair<int, int>> steps;
    std::vector<int64_t> stamps;
    const ClockSyncOutcome outcome = SyncDeviceClocks(
        ports, 1, 0,
        [&](int done, int total) {
            steps.emplace_back(done, total);
            stamps.push_back(std::time(nullptr));
        },
        families->registry());
    EXPECT_EQ(outcome.succeeded, 2);
    EXPECT_EQ(outcome.total, 3);
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.message, "时间同步完成2/3 (成功/全部)！");
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}}));
    ASSERT_EQ(stamps.size(), 3u);
    for (uint8_t address : {1, 2}) {
        const int64_t clock = ClockOf(line.slave(address));
        EXPECT_GE(clock, stamps[address - 1u] - 1) << int{address};
        EXPECT_LE(clock, stamps[address] + 1) << int{address};
    }
}

TEST_F(ClockSync, OneInstrumentSucceedsAloneAndASilentOneSaysSo) {
    sim::Line line(sim::Line::Transport::kPty, {{"Y8BS574", 1}});
    AddPort(1, line, {1, 5});
    ClockSyncOutcome outcome = SyncDeviceClocks(ports, 1, 1, {}, families->registry());
    EXPECT_EQ(outcome.result, 1);
    EXPECT_EQ(outcome.message, "时间同步成功！");
    EXPECT_LE(std::abs(ClockOf(line.slave(1)) - std::time(nullptr)), 1);
    outcome = SyncDeviceClocks(ports, 1, 2, {}, families->registry());
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.message, "获取仪表串号失败！");
}

TEST_F(ClockSync, AllPortsCountABusyPortsInstrumentsAsFailuresWithoutOpeningIt) {
    sim::Line idle(sim::Line::Transport::kPty, {{"Y8BS574", 1}});
    sim::Line busy(sim::Line::Transport::kPty, {{"Y8BS574", 1}, {"Y8BS574", 2}});
    AddPort(1, idle, {1});
    CQZModule& acquiring = AddPort(2, busy, {1, 2});
    acquiring._nState = acquisition::kStateAcquiring;
    const ClockSyncOutcome outcome = SyncDeviceClocks(ports, 0, 0, {}, families->registry());
    EXPECT_EQ(outcome.succeeded, 1);
    EXPECT_EQ(outcome.total, 3);
    EXPECT_EQ(busy.server().RequestsReceived(), 0);
    acquiring._nState = acquisition::kStateIdle;
}

TEST_F(ClockSync, AnEmptyListSummarisesNothingAndNegativeIdsDoNothing) {
    EXPECT_EQ(SyncDeviceClocks(ports, 0, 0, {}, families->registry()).message, "时间同步完成0/0 (成功/全部)！");
    EXPECT_EQ(SyncDeviceClocks(ports, -1, 0, {}, families->registry()).message, "");
}

}  // namespace
}  // namespace devices

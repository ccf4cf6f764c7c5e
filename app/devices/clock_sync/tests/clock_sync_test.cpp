// Clock synchronisation of the port list's instruments on simulated lines of
// Y8BS574 meters, through the real family analyzer: the PC's time reaches the
// instruments that answer; a silent one counts as a failure, is named, and
// holds the line no longer than the acquisition would let it; a line of slow
// instruments is found all the same; a port that is busy is never opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "acquisition/acquisition_texts.h"
#include "acquisition/instrument.h"
#include "devices/clock_sync/clock_sync.h"
#include "devices/clock_sync/clock_sync_summary.h"
#include "devices/upload/device_tool_texts.h"
#include "family_bench.h"
#include "sent_requests.h"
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

    void SetUp() override {
        ASSERT_TRUE(app_text::RegisterTextTable(DeviceToolTexts()));
        ASSERT_TRUE(app_text::RegisterTextTable(acquisition::AcquisitionTexts()));
    }

    // Port `id` on the line with instruments at these addresses (ids 1, 2, ...).
    CQZModule& AddPort(int id, sim::Line& line, std::initializer_list<int> addresses, int baud = 115200) {
        auto port = std::make_unique<CQZModule>(host, id, "COM" + std::to_string(id), 0,
                                                testing_support::LinkParamFor(line.server(), 1, baud));
        int instrument = 0;
        for (int address : addresses) {
            ++instrument;
            port->AddDevice(
                std::make_unique<CQZEquip>(host, instrument, "I" + std::to_string(instrument), id, Settings(address)));
        }
        return *ports.AddPort(std::move(port));
    }

    static _tagEquipParam Settings(int address) {
        return {.Addr = address, .BreakType = 0, .ReadInt = 1, .Status = 0, .ReadFrq = 500, .BKClr = 0};
    }

    // The instrument's clock as UTC seconds (instrument time is local time).
    static int64_t ClockOf(sim::Slave& slave) {
        const std::optional<sim::Bytes> reply = slave.handle({0x14, 0x00});
        if (!reply || reply->size() != 8) return 0;
        return tz::LocalToUtcTime(sim::meter48::CalendarSeconds(reply->data() + 2));
    }

    // Plans from the port list and runs on this thread.
    ClockSyncOutcome Sync(int portId, int instrumentId, const ClockSyncProgress& progress = {}) {
        return RunClockSync(PlanClockSync(ports, portId, instrumentId), progress, nullptr, families->registry());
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
    const ClockSyncOutcome outcome = Sync(1, 0, [&](int done, int total) {
        steps.emplace_back(done, total);
        stamps.push_back(std::time(nullptr));
    });
    EXPECT_EQ(outcome.succeeded, 2);
    EXPECT_EQ(outcome.total, 3);
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.message, "时间同步完成2/3 (成功/全部)！\n以下仪表的时间未同步：\nCOM1/I3（获取仪表串号失败！）");
    // The bar reaches its end.
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
    ASSERT_EQ(stamps.size(), 4u);
    for (uint8_t address : {1, 2}) {
        const int64_t clock = ClockOf(line.slave(address));
        EXPECT_GE(clock, stamps[address - 1u] - 1) << int{address};
        EXPECT_LE(clock, stamps[address] + 1) << int{address};
    }
}

// A silent instrument between answering ones gets one try, with no longer a
// wait than theirs, however long the link itself would wait. At 1200 baud
// the link's own wait (10 s) lies far above what a loaded machine adds to
// their answers.
TEST_F(ClockSync, ASilentInstrumentHoldsTheLineNoLongerThanItsAnsweringNeighbours) {
    sim::Line line(sim::Line::Transport::kPty, {{"Y8BS574", 1}, {"Y8BS574", 2}, {"Y8BS574", 4}});
    const CQZModule& port = AddPort(1, line, {1, 2, 3, 4}, 1200);
    const clock_sync_test::SentRequests sent;
    const ClockSyncOutcome outcome = Sync(1, 0);
    EXPECT_EQ(outcome.succeeded, 3);
    EXPECT_EQ(outcome.total, 4);
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures[0].instrument, "COM1/I3");
    EXPECT_EQ(outcome.failures[0].reason, "获取仪表串号失败！");

    EXPECT_EQ(line.server().RequestsUnanswered(), 1);
    const std::vector<int> silent = sent.WaitsTo(3);
    ASSERT_EQ(silent.size(), 1u);
    int answeringWait = 0;
    for (int address : {1, 2, 4})
        for (int wait : sent.WaitsTo(address)) answeringWait = std::max(answeringWait, wait);
    EXPECT_LE(silent[0], answeringWait);
    const int ownWait = CModbusR(&port.Param()).ReplyTimeoutMs();
    EXPECT_LT(silent[0], ownWait / 2);
}

// Replies slower than the first short wait: the first instrument is asked
// again, as the acquisition's next poll would, with a longer wait (the
// link's own, or what the late answer to the first try taught) or taking
// that late answer, and the line then waits as long as its replies need.
TEST_F(ClockSync, ALineOfSlowInstrumentsIsFoundAllTheSame) {
    sim::Line line(sim::Line::Transport::kPty, {{"Y8BS574", 1}, {"Y8BS574", 2}});
    line.server().SetPacingBaud(1200);
    const CQZModule& port = AddPort(1, line, {1, 2}, 9600);
    const clock_sync_test::SentRequests sent;
    const ClockSyncOutcome outcome = Sync(1, 0);
    EXPECT_EQ(outcome.succeeded, 2);
    EXPECT_EQ(outcome.total, 2);
    const std::vector<int> first = sent.WaitsTo(1);
    ASSERT_GE(first.size(), 2u);
    const int ownWait = CModbusR(&port.Param()).ReplyTimeoutMs();
    EXPECT_LT(first.front(), ownWait);
}

TEST_F(ClockSync, OneInstrumentSucceedsAloneAndASilentOneSaysSo) {
    sim::Line line(sim::Line::Transport::kPty, {{"Y8BS574", 1}});
    AddPort(1, line, {1, 5});
    ClockSyncOutcome outcome = Sync(1, 1);
    EXPECT_EQ(outcome.result, 1);
    EXPECT_EQ(outcome.message, "时间同步成功！");
    EXPECT_LE(std::abs(ClockOf(line.slave(1)) - std::time(nullptr)), 1);
    outcome = Sync(1, 2);
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.message, "获取仪表串号失败！\n仪表“COM1/I2”，设备地址 5");
}

TEST_F(ClockSync, AllPortsNameTheInstrumentsOfABusyPortAndOfOneThatDoesNotOpen) {
    sim::Line idle(sim::Line::Transport::kPty, {{"Y8BS574", 1}});
    sim::Line busy(sim::Line::Transport::kPty, {{"Y8BS574", 1}, {"Y8BS574", 2}});
    AddPort(1, idle, {1});
    CQZModule& acquiring = AddPort(2, busy, {1, 2});
    acquiring._nState = acquisition::kStateAcquiring;
    CModbusR::_tagCommParam missing = testing_support::LinkParamFor(idle.server());
    std::snprintf(missing.COM, sizeof missing.COM, "/dev/no-such-port");
    ports.AddPort(std::make_unique<CQZModule>(host, 3, "COM3", 0, missing))
        ->AddDevice(std::make_unique<CQZEquip>(host, 1, "I1", 3, Settings(1)));
    const ClockSyncOutcome outcome = Sync(0, 0);
    acquiring._nState = acquisition::kStateIdle;
    EXPECT_EQ(outcome.succeeded, 1);
    EXPECT_EQ(outcome.total, 4);
    EXPECT_EQ(busy.server().RequestsReceived(), 0);
    ASSERT_EQ(outcome.failures.size(), 3u);
    EXPECT_EQ(outcome.failures[0].instrument, "COM2/I1");
    EXPECT_EQ(outcome.failures[1].instrument, "COM2/I2");
    EXPECT_EQ(outcome.failures[0].reason, "端口正在通讯");
    EXPECT_EQ(outcome.failures[2].instrument, "COM3/I1");
    EXPECT_EQ(outcome.failures[2].reason.rfind("串口打开失败！ /dev/no-such-port", 0), 0u)
        << outcome.failures[2].reason;
}

// A stop counts as not set the instruments that failed before it, the one
// it cut short and those it left out, names them all, and counts them of all
// that were chosen: between two instruments, and while the second is asked.
TEST_F(ClockSync, AStopCountsWhatFailedWhatItCutShortAndWhatWasLeftOutAsNotSet) {
    struct Case {
        const char* what;
        bool whileAsked;  // the stop comes as the second instrument is asked, else after it
        std::string message;
    } cases[] = {
        {"between instruments", false,
         "时间同步已取消：完成1/4 (成功/全部)，3台未同步！\n以下仪表的时间未同步：\nCOM1/I2（获取仪表串号失败！）\n"
         "COM1/I3、COM1/I4（已取消，未尝试）"},
        {"while an instrument is asked", true,
         "时间同步已取消：完成1/4 (成功/全部)，3台未同步！\n以下仪表的时间未同步：\nCOM1/I2（取消时正在同步，未确认）\n"
         "COM1/I3、COM1/I4（已取消，未尝试）"},
    };
    sim::Line line(sim::Line::Transport::kPty, {{"Y8BS574", 1}});
    AddPort(1, line, {1, 3, 4, 5});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClockSyncStop stop;
        // The request goes out on the run's own thread, which the stop then
        // finds waiting for the reply.
        const clock_sync_test::SentRequests sent([&](const clock_sync_test::SentRequest& request) {
            if (c.whileAsked && request.address == 3) stop.Stop();
        });
        const ClockSyncOutcome outcome = RunClockSync(
            PlanClockSync(ports, 1, 0),
            [&](int done, int) {
                if (!c.whileAsked && done == 2) stop.Stop();
            },
            &stop, families->registry());
        EXPECT_TRUE(outcome.stopped);
        EXPECT_EQ(outcome.succeeded, 1);
        EXPECT_EQ(outcome.total, 4);
        EXPECT_EQ(outcome.message, c.message);
    }
}

// A summary names the instruments not set by reason, the first ones of a
// plant whose lines are down.
TEST_F(ClockSync, TheSummaryNamesWhatWasNotSet) {
    std::vector<ClockSyncFailure> failures{{"A/1", "x"}, {"A/2", "y"}, {"B/1", "x"}};
    EXPECT_EQ(ClockSyncSummary(5, 8, false, failures),
              "时间同步完成5/8 (成功/全部)！\n以下仪表的时间未同步：\nA/1、B/1（x）\nA/2（y）");
    failures.assign(kClockFailuresNamed + 3, {"C/1", "z"});
    const std::string many = ClockSyncSummary(0, 53, false, failures);
    EXPECT_TRUE(many.ends_with("）\n另有3台未同步")) << many;
    size_t named = 0;
    for (size_t at = many.find("C/1"); at != std::string::npos; at = many.find("C/1", at + 1)) ++named;
    EXPECT_EQ(named, kClockFailuresNamed);
}

TEST_F(ClockSync, AnEmptyListSummarisesNothingAndNegativeIdsDoNothing) {
    EXPECT_EQ(Sync(0, 0).message, "时间同步完成0/0 (成功/全部)！");
    EXPECT_EQ(Sync(-1, 0).message, "");
}

}  // namespace
}  // namespace devices

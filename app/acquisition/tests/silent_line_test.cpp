// A line of two simulated instruments, over a pseudo-terminal and over TCP,
// when instruments on it fall silent: the other one keeps a record in every
// second, the silent one is asked less often and once a time, every silent
// instrument shows as not answering after its first poll that got no answer,
// a stop of a silent instrument ends its poll under way, and a stop closes
// the live stores.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "acquisition/instrument.h"
#include "acquisition/port.h"
#include "acquisition/port_list.h"
#include "acquisition_fixture.h"
#include "descriptor_limit.h"
#include "sim/server.h"

namespace acquisition_test {
namespace {

using acquisition::CModuleList;
using acquisition::CQZEquip;
using acquisition::CQZModule;
using acquisition::TargetOf;

enum class Transport { kPty, kTcp };

constexpr const char* kNotAnswering = "无应答，请检查设备！";

class SilentLine : public AcquisitionTest, public ::testing::WithParamInterface<Transport> {
protected:
    void SetUp() override {
        AcquisitionTest::SetUp();
        SetSaveParam(productFolder + "saved", 0, 0);
        const std::vector<sim::Slave*> line{&first.slave(), &second.slave()};
        server = GetParam() == Transport::kPty ? sim::Server::StartPty(line) : sim::Server::StartTcp(line);
    }

    // The port with both instruments, configured; `replyWaitMs` is the port's
    // reply wait (CommSleep).
    CQZModule& ConfigureLine(int replyWaitMs) {
        CModbusR::_tagCommParam param = ParamFor(*server);
        param.CommSleep = replyWaitMs;
        CQZModule* port = list.AddPort(std::make_unique<CQZModule>(host, 1, "Line", 0, param));
        port->AddDevice(std::make_unique<CQZEquip>(host, 1, "First", 1, Settings(5)));
        port->AddDevice(std::make_unique<CQZEquip>(host, 2, "Second", 1, Settings(6)));
        EXPECT_EQ(port->Connect(0), 1);
        EXPECT_TRUE(host.RunUntil([&] { return !port->Connecting() && !port->TimerRunning(10); }));
        return *port;
    }

    // The same, acquiring, each instrument having answered a few polls.
    CQZModule& StartLine(int replyWaitMs) {
        CQZModule* port = &ConfigureLine(replyWaitMs);
        EXPECT_EQ(list.ConnectOrStartAll(-1), 1);
        EXPECT_TRUE(host.RunUntil([&] { return first.Served() >= 5 && second.Served() >= 5; }));
        return *port;
    }

    int Served() const { return first.Served() + second.Served(); }

    // The whole seconds after `from` and before `to` without a record in the
    // instrument's saved file.
    int SecondsWithoutRecord(const std::string& instrumentFolder, int64_t from, int64_t to) {
        const std::vector<std::string> files = FilesBelow(productFolder + "saved/" + instrumentFolder);
        EXPECT_EQ(files.size(), 1u);
        if (files.size() != 1) return -1;
        std::set<int64_t> seconds;
        for (const SavedRecord& record : ReadSavedRecords(productFolder + "saved/" + instrumentFolder + "/" + files[0]))
            seconds.insert(record.time);
        int missing = 0;
        for (int64_t second = from + 1; second < to; ++second) missing += seconds.count(second) == 0;
        return missing;
    }

    CountingInstrument first{5};
    CountingInstrument second{6};
    std::unique_ptr<sim::Server> server;
    TestHost host{registry, true};
    CModuleList list{host.timers};
};

TEST_P(SilentLine, ASilentInstrumentCostsItsLineMateNoRecordAndIsAskedOnceNowAndThen) {
    CQZModule& port = StartLine(500);
    CQZEquip& one = *port.FindDevice(1);
    CQZEquip& two = *port.FindDevice(2);
    // Both have answered long enough for the port to know their replies.
    host.RunFor(1500);

    const int64_t silentFrom = std::time(nullptr);
    second.SetSilent(true);
    ASSERT_TRUE(host.RunUntil([&] { return port.NotAnswering(two); }));
    const int unanswered = server->RequestsUnanswered();
    constexpr int kSilentMs = 6000;
    host.RunFor(kSilentMs);
    const int askedWhileSilent = server->RequestsUnanswered() - unanswered;
    EXPECT_EQ(two.CommStatus(), acquisition::kCommInterrupted);
    EXPECT_EQ(two.StatusText(), kNotAnswering);
    EXPECT_EQ(one.StatusText(), "数据采集中...");
    const int64_t silentTo = std::time(nullptr);

    second.SetSilent(false);
    const int secondBefore = second.Served();
    ASSERT_TRUE(host.RunUntil([&] {
        return second.Served() > secondBefore + 2 && !port.NotAnswering(two) && two.StatusText() == "数据采集中...";
    }));
    EXPECT_EQ(list.StopAll(-1, acquisition::kSaveOnStop), 1);

    // Once every two seconds, one try each.
    EXPECT_GE(askedWhileSilent, 1);
    EXPECT_LE(askedWhileSilent, kSilentMs / acquisition::kNotAnsweringIntervalMs + 1);
    EXPECT_EQ(SecondsWithoutRecord("Line/First", silentFrom, silentTo), 0);
}

// An instrument that was configured and is silent when the acquisition
// starts, polled before its line-mate and after it: the line-mate's first
// record comes at once and it keeps one in every second from there.
TEST_P(SilentLine, AnInstrumentSilentFromTheStartCostsItsLineMateNoRecord) {
    CQZModule& port = ConfigureLine(500);
    struct Case {
        CountingInstrument* silent;
        CQZEquip* mate;
        const char* mateFolder;
    };
    for (const Case c :
         {Case{&first, port.FindDevice(2), "Line/Second"}, Case{&second, port.FindDevice(1), "Line/First"}}) {
        SCOPED_TRACE(c.mateFolder);
        std::filesystem::remove_all(productFolder + "saved");
        c.silent->SetSilent(true);
        const int64_t start = std::time(nullptr);
        ASSERT_EQ(list.ConnectOrStartAll(-1), 1);
        host.RunFor(4000);
        const int64_t stop = std::time(nullptr);
        EXPECT_EQ(port.Stop(acquisition::kSaveOnStop, 0), 1);
        c.silent->SetSilent(false);

        const std::vector<std::string> files = FilesBelow(productFolder + "saved/" + c.mateFolder);
        ASSERT_EQ(files.size(), 1u);
        const std::vector<SavedRecord> records =
            ReadSavedRecords(productFolder + "saved/" + c.mateFolder + "/" + files[0]);
        ASSERT_FALSE(records.empty());
        EXPECT_LE(records.front().time, start + 1) << "its first record waited on the silent one";
        EXPECT_EQ(SecondsWithoutRecord(c.mateFolder, records.front().time, stop), 0);
    }
}

// The line has to be opened again (its cable was pulled) when the program's
// opens have reached the part of the open-files limit kept for its windows:
// the rows name the port, the system's reason, the count and the limit, and
// blame no device.
TEST_P(SilentLine, ALineTheProgramCannotOpenForWantOfDescriptorsIsToldSo) {
    CQZModule& port = StartLine(500);
    const CQZEquip& one = *port.FindDevice(1);
    std::string told;
    {
        const testing_support::InsideReserve reserve;
        server.reset();
        ASSERT_TRUE(
            host.RunUntil([&] { return !port.LinkOpen() && one.CommStatus() == acquisition::kCommInterrupted; }));
        ASSERT_TRUE(host.RunUntil([&] { return one.StatusText().find("本程序打开的文件过多") != std::string::npos; }));
        told = one.StatusText();
        // Stopped while the reserve still keeps the port from opening: the
        // line's pseudo-terminal number is free now, and the system gives it
        // to the next terminal made, another test's simulator as like as not,
        // which a port opening its line again would take.
        port.Stop(acquisition::kSaveNone, 0);
    }
    EXPECT_NE(told.find(port.LinkIdentity()), std::string::npos) << told;
    EXPECT_NE(told.find("本程序未能打开"), std::string::npos) << told;
    EXPECT_NE(told.find("个文件，上限"), std::string::npos) << told;
    EXPECT_EQ(told.find("请检查设备"), std::string::npos) << told;
}

// The line goes silent as a whole (a gateway without power): each instrument
// shows as not answering once a poll of it got no answer, after one try.
TEST_P(SilentLine, EveryInstrumentOfASilentLineShowsNotAnsweringAfterItsFirstUnansweredPoll) {
    CQZModule& port = StartLine(500);
    host.RunFor(500);
    const int unanswered = server->RequestsUnanswered();
    const int notices = host.liveValueNotices;
    first.SetSilent(true);
    second.SetSilent(true);
    // The poll sets the status first, its row's text and the notices just after.
    ASSERT_TRUE(host.RunUntil([&] {
        bool all = true;
        port.ForEachDevice([&](const CQZEquip& instrument) {
            all = all && instrument.CommStatus() == acquisition::kCommInterrupted &&
                  instrument.StatusText() == kNotAnswering;
        });
        return all;
    }));
    EXPECT_LE(server->RequestsUnanswered() - unanswered, 2) << "one request to each";
    EXPECT_TRUE(host.RunUntil([&] { return host.liveValueNotices > notices; })) << "the overall display is told";
    port.Stop(acquisition::kSaveNone, 0);
}

// A stop of a silent instrument while its poll waits for the reply, with a
// reply wait as long as a radio link's, and the other instrument acquiring.
TEST_P(SilentLine, AStopOfASilentInstrumentEndsItsPollUnderWay) {
    CQZModule& port = StartLine(20000);
    const int unanswered = server->RequestsUnanswered();
    second.SetSilent(true);
    ASSERT_TRUE(host.RunUntil([&] { return server->RequestsUnanswered() > unanswered; }));

    EXPECT_EQ(port.Stop(acquisition::kSaveOnStop, TargetOf(2)), 1);
    EXPECT_EQ(port.CutPolls(), 1);
    EXPECT_EQ(port.FindDevice(2)->State(), acquisition::kStateConfigured);
    EXPECT_EQ(port.FindDevice(2)->StatusText(), "采集停止");
    const int firstBefore = first.Served();
    ASSERT_TRUE(host.RunUntil([&] { return first.Served() > firstBefore + 3; })) << "the link waits again";
    const std::vector<std::string> saved = FilesBelow(productFolder + "saved/Line/Second");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(ReadSavedRecords(productFolder + "saved/Line/Second/" + saved[0]).size(),
              static_cast<size_t>(second.Served()));
    port.Stop(acquisition::kSaveNone, 0);
}

TEST_P(SilentLine, AStopClosesTheLiveStores) {
    CQZModule& port = StartLine(500);
    EXPECT_EQ(alpha->live->liveStores, 2);
    port.Stop(acquisition::kSaveNone, TargetOf(1));
    EXPECT_EQ(alpha->live->liveStores, 1);
    port.Stop(acquisition::kSaveOnStop, 0);
    EXPECT_EQ(alpha->live->liveStores, 0);
    // Configured still, and started again they store again.
    EXPECT_EQ(port.FindDevice(2)->State(), acquisition::kStateConfigured);
    ASSERT_EQ(list.ConnectOrStartAll(-1), 1);
    EXPECT_EQ(alpha->live->liveStores, 2);
    const int served = Served();
    ASSERT_TRUE(host.RunUntil([&] { return Served() > served + 4; }));
    port.Stop(acquisition::kSaveNone, 0);
}

INSTANTIATE_TEST_SUITE_P(Transports, SilentLine, ::testing::Values(Transport::kPty, Transport::kTcp),
                         [](const ::testing::TestParamInfo<Transport>& info) {
                             return info.param == Transport::kPty ? std::string("Pty") : std::string("Tcp");
                         });

}  // namespace
}  // namespace acquisition_test

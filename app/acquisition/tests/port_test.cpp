// Ports and instruments against a simulated instrument over a pseudo-terminal,
// with the fake analyzer: the connect step, acquisition, interruption and
// recovery, stopping (one instrument or the port), and the refusals of each
// state.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "acquisition/data_folders.h"
#include "acquisition/history_saving.h"
#include "acquisition/instrument.h"
#include "acquisition/port.h"
#include "acquisition/port_list.h"
#include "acquisition_fixture.h"
#include "sim/server.h"

namespace acquisition_test {
namespace {

namespace fs = std::filesystem;
using acquisition::CModuleList;
using acquisition::CQZEquip;
using acquisition::CQZModule;
using acquisition::TargetOf;

class Ports : public AcquisitionTest {
protected:
    void SetUp() override {
        AcquisitionTest::SetUp();
        server = sim::Server::StartPty(instrument.slave());
    }

    // A port of the list with instruments at the simulated address.
    CQZModule& AddPort(CModuleList& list, TestHost& host, std::initializer_list<int> instrumentIds, int autoStart = 0) {
        CQZModule* port = list.AddPort(std::make_unique<CQZModule>(host, 1, "P", autoStart, ParamFor(*server)));
        for (int id : instrumentIds) {
            port->AddDevice(std::make_unique<CQZEquip>(host, id, "B" + std::to_string(id), 1, Settings(5)));
        }
        return *port;
    }

    // A port of the list with instrument 1 whose replies it waits for this
    // long (the reply allowance) besides the link's own time-outs.
    CQZModule& AddPortWaiting(CModuleList& list, TestHost& host, int allowanceMs) {
        CModbusR::_tagCommParam param = ParamFor(*server);
        param.CommSleep = allowanceMs;
        CQZModule& port = *list.AddPort(std::make_unique<CQZModule>(host, 1, "P", 0, param));
        port.AddDevice(std::make_unique<CQZEquip>(host, 1, "B1", 1, Settings(5)));
        return port;
    }

    // Connects the port and lets its watch timer close the connect step.
    static void ConnectAndSettle(TestHost& host, CQZModule& port) {
        ASSERT_EQ(port.Connect(0), 1);
        ASSERT_TRUE(host.RunUntil([&] { return !port.Connecting() && !port.TimerRunning(10); }));
    }

    // Timer 20 has taken the first records of every instrument of the port
    // into its block, which names a backup by its first record time.
    static bool Refreshed(const CQZModule& port) {
        bool refreshed = true;
        port.ForEachDevice([&](CQZEquip& e) { refreshed = refreshed && e.Data()->RecordSpan().last != 0; });
        return refreshed;
    }

    CountingInstrument instrument{5};
    std::unique_ptr<sim::Server> server;
};

TEST_F(Ports, ConnectReadsTheConfigurationsAndClosesTheLink) {
    TestHost host(registry, true);
    CModuleList list(host.timers);
    CQZModule& port = AddPort(list, host, {1});
    // An instrument that nobody answers for.
    port.AddDevice(std::make_unique<CQZEquip>(host, 2, "B2", 1, Settings(9)));
    EXPECT_EQ(port.FindDevice(1)->StatusText(), "无组态信息，请先更新！");

    ConnectAndSettle(host, port);
    EXPECT_EQ(port.State(), acquisition::kStateConfigured);
    EXPECT_FALSE(port.LinkOpen());
    const CQZEquip& good = *port.FindDevice(1);
    EXPECT_EQ(good.State(), acquisition::kStateConfigured);
    EXPECT_EQ(good.Identity(), kIdentity);
    EXPECT_EQ(good.StatusText(), "采集停止");
    EXPECT_TRUE(fs::exists(productFolder + "CFG1-1.dat"));
    const CQZEquip& silent = *port.FindDevice(2);
    EXPECT_EQ(silent.State(), acquisition::kStateIdle);
    EXPECT_EQ(silent.CommStatus(), acquisition::kCommInterrupted);
    EXPECT_EQ(silent.StatusText(), "设备组态信息更新失败！");
    EXPECT_GT(host.deviceListNotices, 0);

    // A port loaded later finds the saved configuration.
    CModuleList reloaded(host.timers);
    CQZModule& again = AddPort(reloaded, host, {1, 2});
    EXPECT_EQ(again.FindDevice(1)->State(), acquisition::kStateConfigured);
    EXPECT_EQ(again.FindDevice(1)->StatusText(), "采集停止");
    EXPECT_EQ(again.FindDevice(2)->State(), acquisition::kStateIdle);
    EXPECT_EQ(again.AddDevice(std::make_unique<CQZEquip>(host, 1, "again", 1, Settings(5))), 0);
    EXPECT_EQ(again.FindDevice(1)->Name(), "B1");
}

TEST_F(Ports, APortThatCannotOpenFailsAndItsWatchStopsIt) {
    TestHost host(registry, true);
    CModuleList list(host.timers);
    CModbusR::_tagCommParam param = ParamFor(*server);
    std::snprintf(param.COM, sizeof param.COM, "/dev/pts/999999");
    CQZModule* port = list.AddPort(std::make_unique<CQZModule>(host, 3, "Gone", 0, param));
    ASSERT_EQ(port->Connect(0), 1);
    ASSERT_TRUE(TestHost::WaitUntil([&] { return !port->Connecting(); }));
    EXPECT_EQ(port->State(), acquisition::kStateFailed);
    // The text of old first, then the port and the system's reason.
    EXPECT_EQ(port->LinkIdentity(), "/dev/pts/999999 115200,N,8,1");
    EXPECT_EQ(port->StatusText(), "串口打开失败！ " + port->LinkIdentity() + "：文件或文件夹不存在");
    EXPECT_EQ(port->Connect(0), 0);  // failed: refused until stopped
    // Program-wide stops leave a failed port to its watch.
    EXPECT_EQ(list.StopAll(-1, 0), 1);
    EXPECT_EQ(port->State(), acquisition::kStateFailed);
    host.timers.Advance(300);
    EXPECT_EQ(port->State(), acquisition::kStateIdle);
    EXPECT_FALSE(port->TimerRunning(10));
    EXPECT_EQ(port->Stop(0, 0), 0);  // idle: nothing to stop
}

// A port whose instruments kept their configurations acquires on a line
// that does not open: a serial port's name that leads to no serial port (a
// regular file), a TCP port nobody listens on. The port's row says, as its
// connect would, that the line did not open, with the port and the system's
// reason, and so do its instruments' rows, while it acquires; once the line
// is there, the rows say nothing of it any more.
TEST_F(Ports, ALineThatDoesNotOpenWhileAcquiringIsNamedWithTheSystemsReason) {
    TestHost host(registry, true);
    {
        CModuleList configuring(host.timers);
        ConnectAndSettle(host, AddPort(configuring, host, {1}));
    }
    struct Case {
        const char* what;
        CModbusR::_tagCommParam param;
        std::function<void()> plugIn;  // makes the line there
        std::string portKind;          // the port's row, before the port
        std::string instrumentKind;    // the instrument's row, before the port
        std::string reason;
    };
    // Below /dev, where a port's name has to lead.
    const std::string name = "/dev/shm/taveric-port-test-" + std::to_string(getpid());
    std::ofstream(name) << "records";
    CModbusR::_tagCommParam serial = ParamFor(*server);
    const std::string line = serial.COM;
    std::snprintf(serial.COM, sizeof serial.COM, "%s", name.c_str());
    // A port that was served a moment ago: nobody listens on it now.
    std::unique_ptr<sim::Server> tcp = sim::Server::StartTcp(instrument.slave());
    const CModbusR::_tagCommParam unserved = ParamFor(*tcp);
    tcp.reset();
    const Case cases[] = {
        {"a serial port's name that leads to a regular file", serial,
         [&] {
             fs::remove(name);
             fs::create_symlink(line, name);
         },
         "串口打开失败！ ", "通讯中断：未能打开", "不是串口或终端设备"},
        {"a TCP port nobody listens on", unserved,
         [&] { tcp = sim::Server::StartTcp(instrument.slave(), static_cast<uint16_t>(unserved.TCPPort)); },
         "TCP连接失败！ ", "通讯中断：未能连接", "连接被拒绝"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CModuleList list(host.timers);
        CQZModule& port = *list.AddPort(std::make_unique<CQZModule>(host, 1, "P", 0, c.param));
        port.AddDevice(std::make_unique<CQZEquip>(host, 1, "B1", 1, Settings(5)));
        const CQZEquip& acquiring = *port.FindDevice(1);
        ASSERT_EQ(acquiring.State(), acquisition::kStateConfigured);

        ASSERT_EQ(list.ConnectOrStartAll(-1), 1);
        const std::string portDown = c.portKind + port.LinkIdentity() + "：" + c.reason;
        // The instrument's row is told first, the port's just after.
        EXPECT_TRUE(host.RunUntil([&] { return port.StatusText() == portDown; })) << port.StatusText();
        EXPECT_EQ(acquiring.StatusText(),
                  c.instrumentKind + port.LinkIdentity() + "，原因：" + c.reason + "，请检查设备！");
        EXPECT_EQ(port.State(), acquisition::kStateAcquiring);

        c.plugIn();
        EXPECT_TRUE(host.RunUntil([&] { return port.StatusText().empty(); })) << port.StatusText();
        EXPECT_TRUE(host.RunUntil([&] { return acquiring.CommStatus() == acquisition::kCommNormal; }));
        EXPECT_EQ(acquiring.StatusText(), "数据采集中...");
        port.Stop(acquisition::kSaveNone, 0);
    }
    fs::remove(name);
}

TEST_F(Ports, AcquiresRecoversFromASilenceAndSavesOnStop) {
    SetSaveParam(productFolder + "saved", 0, 0);
    TestHost host(registry, true);
    CModuleList list(host.timers);
    CQZModule& port = AddPort(list, host, {1});
    ConnectAndSettle(host, port);
    CQZEquip& equip = *port.FindDevice(1);

    ASSERT_EQ(list.ConnectOrStartAll(-1), 1);
    EXPECT_EQ(port.State(), acquisition::kStateAcquiring);
    EXPECT_EQ(port.Connect(0), 0);  // acquiring: refused
    EXPECT_EQ(equip.State(), acquisition::kStateAcquiring);
    EXPECT_EQ(equip.StatusText(), "数据采集中...");
    // The port's thread polls; only timer 20, on this thread, takes what
    // came into the block the views read.
    ASSERT_TRUE(TestHost::WaitUntil([&] { return instrument.Served() >= 3; }));
    EXPECT_EQ(alpha->live->refreshes, 0);
    ASSERT_TRUE(host.RunUntil([&] { return instrument.Served() >= 5 && alpha->live->refreshes > 0; }));
    EXPECT_TRUE(port.LinkOpen());

    instrument.SetSilent(true);
    // The status text follows the state on the user-interface thread.
    ASSERT_TRUE(host.RunUntil([&] {
        return equip.CommStatus() == acquisition::kCommInterrupted && equip.StatusText() == "无应答，请检查设备！";
    }));
    const int servedInSilence = instrument.Served();
    instrument.SetSilent(false);
    ASSERT_TRUE(host.RunUntil([&] { return instrument.Served() >= servedInSilence + 3; }));
    ASSERT_TRUE(host.RunUntil(
        [&] { return equip.CommStatus() == acquisition::kCommNormal && equip.StatusText() == "数据采集中..."; }));

    EXPECT_EQ(list.StopAll(-1, 1), 1);
    EXPECT_EQ(port.State(), acquisition::kStateIdle);
    EXPECT_FALSE(port.LinkOpen());
    EXPECT_EQ(equip.State(), acquisition::kStateConfigured);
    EXPECT_EQ(equip.StatusText(), "采集停止");
    EXPECT_FALSE(equip.TimerRunning(20));
    const std::vector<std::string> saved = FilesBelow(productFolder + "saved");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].rfind("P/B1/DAT@", 0), 0u) << saved[0];
    const std::vector<SavedRecord> records = ReadSavedRecords(productFolder + "saved/" + saved[0]);
    // Every value served, once, in order.
    ASSERT_EQ(records.size(), static_cast<size_t>(instrument.Served()));
    for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i].value, static_cast<double>(i + 1));
    // A poll of kind 1 goes with every third of kind 0, from the first, when
    // that was answered.
    EXPECT_GT(alpha->live->totalFetches, 0);
    EXPECT_LE(alpha->live->totalFetches, (alpha->live->fetches + 2) / 3);
    EXPECT_EQ(alpha->live->totalsUnanswered, 0);
}

TEST_F(Ports, StoppingOneInstrumentLeavesThePortToTheOther) {
    SetSaveParam(productFolder + "saved", 0, 0);
    TestHost host(registry, true);
    CModuleList list(host.timers);
    CQZModule& port = AddPort(list, host, {1, 2});
    ConnectAndSettle(host, port);
    ASSERT_EQ(port.Start(0), 1);
    ASSERT_TRUE(host.RunUntil([&] { return port.FindDevice(2)->FetchOkCount() >= 2; }));

    EXPECT_EQ(port.Stop(1, TargetOf(1)), 1);
    EXPECT_EQ(port.FindDevice(1)->State(), acquisition::kStateConfigured);
    EXPECT_EQ(port.FindDevice(2)->State(), acquisition::kStateAcquiring);
    EXPECT_EQ(port.State(), acquisition::kStateAcquiring);
    const int before = port.FindDevice(2)->FetchOkCount();
    ASSERT_TRUE(host.RunUntil([&] { return port.FindDevice(2)->FetchOkCount() > before + 2; }));
    EXPECT_EQ(FilesBelow(productFolder + "saved").size(), 1u);

    // Started alone again, then the whole port.
    EXPECT_EQ(port.Start(TargetOf(1)), 1);
    EXPECT_EQ(port.FindDevice(1)->State(), acquisition::kStateAcquiring);
    EXPECT_EQ(port.Stop(0, 0), 1);
    EXPECT_EQ(port.State(), acquisition::kStateIdle);
    EXPECT_EQ(port.QueuedFetches(), 0u);
}

TEST_F(Ports, AStopWaitsForTheFetchUnderWayBeforeItSaves) {
    SetSaveParam(productFolder + "saved", 0, 0);
    alpha->fetchHoldMs = 150;
    TestHost host(registry, true);
    CModuleList list(host.timers);
    CQZModule& port = AddPort(list, host, {1});
    ConnectAndSettle(host, port);
    ASSERT_EQ(port.Start(0), 1);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(host.RunUntil([&] { return alpha->live->fetches > 2 * i + 1; }));
        EXPECT_EQ(port.Stop(1, TargetOf(1)), 1);
        ASSERT_EQ(port.Start(TargetOf(1)), 1);
    }
    port.Stop(1, 0);
    EXPECT_EQ(alpha->live->saves, 4);
    EXPECT_EQ(alpha->live->overlaps, 0);
}

// A stop while the instrument has fallen silent does not wait out the poll's
// reply time-outs on the user-interface thread: the poll under way is
// abandoned once a healthy reply would have come, every value served is saved,
// and the next start polls as before.
TEST_F(Ports, AStopAbandonsThePollOfASilentInstrument) {
    SetSaveParam(productFolder + "saved", 0, 0);
    TestHost host(registry, true);
    CModuleList list(host.timers);
    constexpr int kReplyAllowanceMs = 5000;
    CQZModule& port = AddPortWaiting(list, host, kReplyAllowanceMs);
    ConnectAndSettle(host, port);
    ASSERT_EQ(port.Start(0), 1);
    ASSERT_TRUE(host.RunUntil([&] { return instrument.Served() >= 3; }));
    instrument.SetSilent(true);
    host.RunFor(300);  // a poll waits for its reply now

    const auto stopAt = std::chrono::steady_clock::now();
    EXPECT_EQ(port.Stop(1, 0), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - stopAt, std::chrono::milliseconds(kReplyAllowanceMs / 2));
    EXPECT_EQ(port.State(), acquisition::kStateIdle);
    const std::vector<std::string> saved = FilesBelow(productFolder + "saved");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(ReadSavedRecords(productFolder + "saved/" + saved[0]).size(), static_cast<size_t>(instrument.Served()));

    instrument.SetSilent(false);
    const int served = instrument.Served();
    ASSERT_EQ(port.Start(0), 1);
    ASSERT_TRUE(host.RunUntil([&] { return instrument.Served() >= served + 3; }));
    port.Stop(0, 0);
}

// The minute's backup must neither read the store while a fetch writes it nor
// hold the user-interface thread while a slow fetch runs: the port's save
// thread writes it while no fetch of its instrument runs.
TEST_F(Ports, BackupSavesAreWrittenBetweenFetches) {
    SetSaveParam(productFolder + "saved", 0, 0);
    alpha->fetchHoldMs = 150;
    TestHost host(registry, true);
    CModuleList list(host.timers);
    CQZModule& port = AddPort(list, host, {1, 2});
    ConnectAndSettle(host, port);
    ASSERT_EQ(port.Start(0), 1);
    ASSERT_TRUE(host.RunUntil([&] { return Refreshed(port); }));
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(host.RunUntil([&] { return alpha->live->fetches > 2 * i + 1; }));
        EXPECT_EQ(port.SaveAcquiringDevices(acquisition::kSaveBackup, SavedParam()), 1);
    }
    ASSERT_TRUE(host.RunUntil([&] { return port.PendingSaves() == 0; }));
    EXPECT_EQ(alpha->live->saves, 8);
    EXPECT_EQ(alpha->live->overlaps, 0);
    EXPECT_EQ(FilesBelow(acquisition::TempStoreFolder()).size(), 2u);

    // A stop drops what is still waiting; the stop's own save is the user's.
    port.Stop(acquisition::kSaveNone, 0);
    EXPECT_EQ(port.PendingSaves(), 0);
    EXPECT_EQ(port.SaveAcquiringDevices(acquisition::kSaveBackup, SavedParam()), 0);
}

// A save holds only its own instrument: the port polls the others meanwhile,
// and the user-interface thread hands the save over without waiting.
TEST_F(Ports, ASaveHoldsOnlyItsInstrumentWhileThePortPollsTheOthers) {
    SetSaveParam(productFolder + "saved", 0, 0);
    alpha->saveHoldMs = 400;
    TestHost host(registry, true);
    CModuleList list(host.timers);
    CQZModule& port = AddPort(list, host, {1, 2});
    ConnectAndSettle(host, port);
    ASSERT_EQ(port.Start(0), 1);
    ASSERT_TRUE(host.RunUntil([&] { return alpha->live->fetches > 4 && Refreshed(port); }));
    ASSERT_EQ(port.SaveAcquiringDevices(acquisition::kSaveBackup, SavedParam()), 1);
    EXPECT_EQ(port.PendingSaves(), 1) << "handed over, not written on this thread";
    const int before = alpha->live->fetches;
    ASSERT_TRUE(host.RunUntil([&] { return port.PendingSaves() == 0; }));
    EXPECT_GT(alpha->live->fetches, before + 2) << "polled while the saves ran";
    EXPECT_EQ(alpha->live->overlaps, 0);
    EXPECT_EQ(FilesBelow(acquisition::TempStoreFolder()).size(), 2u);
    port.Stop(acquisition::kSaveNone, 0);
}

// A save on the port's save thread reads the instrument's block and writes the
// module's file header: the user-interface thread's writes of the block
// (hiding channels, the file information) wait for it, and the display's
// refresh every second, which must not wait, leaves it to its next tick.
TEST_F(Ports, WritesOfABlockWaitForItsSaveAndTheDisplaysRefreshDoesNot) {
    SetSaveParam(productFolder + "saved", 0, 0);
    std::atomic<bool> saving{false};
    std::atomic<bool> released{false};
    alpha->duringSave = [&] {
        saving = true;
        while (!released) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        saving = false;
    };
    TestHost host(registry, true);
    CModuleList list(host.timers);
    CQZModule& port = AddPort(list, host, {1});
    ConnectAndSettle(host, port);
    ASSERT_EQ(port.Start(0), 1);
    ASSERT_TRUE(host.RunUntil([&] { return Refreshed(port); }));
    const std::shared_ptr<acquisition::CDataManager> data = port.FindDevice(1)->Data();
    ASSERT_EQ(port.SaveAcquiringDevices(acquisition::kSaveBackup, SavedParam()), 1);
    ASSERT_TRUE(TestHost::WaitUntil([&] { return saving.load(); }));

    const int refreshes = alpha->live->refreshes;
    host.timers.Advance(acquisition::kDisplayPeriodMs);
    EXPECT_EQ(alpha->live->refreshes, refreshes);
    EXPECT_FALSE(data->RefreshLiveData(false));

    std::thread saveEnds([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        released = true;
    });
    bool afterTheSave = false;
    EXPECT_TRUE(data->EditConfig([&](_tagDevConfig& config) {
        afterTheSave = !saving;
        config.Chnl[0].State = kChannelHidden;
    }));
    saveEnds.join();
    EXPECT_TRUE(afterTheSave);
    EXPECT_EQ(data->Config()->Chnl[0].State, kChannelHidden);
    ASSERT_TRUE(host.RunUntil([&] { return port.PendingSaves() == 0; }));
    EXPECT_TRUE(data->RefreshLiveData(false));
    port.Stop(acquisition::kSaveNone, 0);
}

TEST_F(Ports, ProgramEndCancelsAConnectingPortAndJoinsItsThread) {
    std::atomic<bool> reading{false};
    std::atomic<bool> sawCancel{false};
    alpha->readConfig = [&](std::atomic<int>*, std::atomic<int>* cancel) {
        reading = true;
        for (int i = 0; i < 2000 && cancel->load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        sawCancel = cancel->load() != 0;
        return sawCancel ? 2 : 0;
    };
    TestHost host(registry, true);
    auto list = std::make_unique<CModuleList>(host.timers);
    CQZModule& port = AddPort(*list, host, {1});
    ASSERT_EQ(port.Connect(0), 1);
    ASSERT_TRUE(TestHost::WaitUntil([&] { return reading.load(); }));
    EXPECT_EQ(port.FindDevice(1)->State(), acquisition::kStateConnecting);
    EXPECT_EQ(port.Connect(0), 0);  // connecting: refused
    EXPECT_EQ(list->StopAll(-1, 0), 1);
    EXPECT_EQ(port.State(), acquisition::kStateConnecting);  // left alone by the stop command
    list->ShutDown();
    EXPECT_TRUE(sawCancel);
    EXPECT_EQ(list->ChildCount(), 0u);
}

// A configuration read whose request under way ends only when the test lets
// it: what a silent instrument's reply wait is to the port.
struct HeldRead {
    explicit HeldRead(FakeAnalyzerControl* alpha) {
        alpha->readConfig = [this](std::atomic<int>*, std::atomic<int>* cancel) {
            reading = true;
            for (int i = 0; i < 4000 && !released; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            reading = false;
            return cancel->load() != 0 ? 2 : 0;
        };
    }
    std::atomic<bool> reading{false};
    std::atomic<bool> released{false};
};

TEST_F(Ports, AStopWhileConnectingLeavesTheRestOfTheStopToTheConnectThread) {
    HeldRead read(alpha);
    TestHost host(registry, true);
    CModuleList list(host.timers);
    CQZModule& port = AddPort(list, host, {1, 2});
    ASSERT_EQ(port.Connect(0), 1);
    ASSERT_TRUE(TestHost::WaitUntil([&] { return read.reading.load(); }));
    // The instrument's stop from the device list: nothing else of the port
    // goes on, so the whole port stops, without waiting for the read.
    EXPECT_EQ(port.Stop(0, TargetOf(1)), 1);
    EXPECT_TRUE(read.reading);
    EXPECT_TRUE(port.Stopping());
    EXPECT_EQ(port.State(), acquisition::kStateConnecting);
    EXPECT_EQ(port.StatusText(), "正在停止通讯...");
    EXPECT_FALSE(port.TimerRunning(10));
    EXPECT_EQ(port.Connect(0), 0);
    EXPECT_EQ(port.Start(0), 0);
    EXPECT_EQ(port.Stop(0, 0), 1);  // a second stop changes nothing

    read.released = true;
    ASSERT_TRUE(TestHost::WaitUntil([&] { return !port.Connecting(); }));
    EXPECT_EQ(port.State(), acquisition::kStateIdle);
    EXPECT_FALSE(port.Stopping());
    EXPECT_FALSE(port.LinkOpen());
    EXPECT_EQ(port.StatusText(), "");
    // The instrument after it was not asked at all.
    EXPECT_EQ(port.FindDevice(2)->State(), acquisition::kStateIdle);
    EXPECT_EQ(port.FindDevice(2)->StatusText(), "无组态信息，请先更新！");

    alpha->readConfig = nullptr;
    ConnectAndSettle(host, port);
    EXPECT_EQ(port.FindDevice(1)->State(), acquisition::kStateConfigured);
}

// An instrument that does not answer its identity request: the stop ends
// that request's reply wait, so the connect thread ends long before it would
// have run out.
TEST_F(Ports, AStopWhileIdentifyingEndsTheReplyWaitUnderWay) {
    instrument.SetSilent(true);
    TestHost host(registry, true);
    CModuleList list(host.timers);
    constexpr int kReplyAllowanceMs = 20000;
    CQZModule& port = AddPortWaiting(list, host, kReplyAllowanceMs);
    ASSERT_EQ(port.Connect(0), 1);
    ASSERT_TRUE(TestHost::WaitUntil([&] { return server->RequestsUnanswered() > 0; }));

    const auto stopAt = std::chrono::steady_clock::now();
    // The abandoned wait may end the connect thread, and with it the stop,
    // before Stop() has returned: only the stop's outcome is certain.
    EXPECT_EQ(port.Stop(0, 0), 1);
    ASSERT_TRUE(TestHost::WaitUntil([&] { return !port.Connecting(); }, kReplyAllowanceMs / 2));
    EXPECT_LT(std::chrono::steady_clock::now() - stopAt, std::chrono::milliseconds(kReplyAllowanceMs / 4));
    EXPECT_EQ(port.State(), acquisition::kStateIdle);
    EXPECT_FALSE(port.LinkOpen());
    EXPECT_EQ(server->RequestsReceived(), 1) << "nothing is asked after the stop";

    // The link waits again once it is opened again.
    instrument.SetSilent(false);
    ConnectAndSettle(host, port);
    EXPECT_EQ(port.FindDevice(1)->State(), acquisition::kStateConfigured);
}

TEST_F(Ports, APortDeletedWhileItStopsIsKeptApartUntilItsConnectThreadEnds) {
    for (const bool clear : {false, true}) {
        SCOPED_TRACE(clear ? "all ports deleted" : "one port deleted");
        HeldRead read(alpha);
        TestHost host(registry, true);
        CModuleList list(host.timers);
        CQZModule& port = AddPort(list, host, {1});
        ASSERT_EQ(port.Connect(0), 1);
        ASSERT_TRUE(TestHost::WaitUntil([&] { return read.reading.load(); }));
        if (clear) {
            list.ClearPorts();
        } else {
            EXPECT_EQ(list.DeletePort(1), 0);
        }
        EXPECT_TRUE(read.reading);
        EXPECT_EQ(list.FindPort(1), nullptr);
        EXPECT_EQ(list.StoppingPorts(), 1u);
        // Its id is free for a port made again.
        EXPECT_NE(list.AddPort(std::make_unique<CQZModule>(host, 1, "again", 0, ParamFor(*server))), nullptr);

        read.released = true;
        EXPECT_TRUE(host.RunUntil([&] { return list.StoppingPorts() == 0; }));
        EXPECT_EQ(list.FindPort(1)->Name(), "again");
    }
}

// The other order, as a starved machine may run it: the connect thread ends
// within the port's deletion, after the stop handed itself over to it and
// before the list looks. Nothing is left to wait for: the port is deleted, and
// its thread joined, at once.
TEST_F(Ports, APortWhoseConnectThreadEndsWithinItsDeletionIsDeletedAtOnce) {
    for (const bool clear : {false, true}) {
        SCOPED_TRACE(clear ? "all ports deleted" : "one port deleted");
        HeldRead read(alpha);
        TestHost host(registry, true);
        CModuleList list(host.timers);
        CQZModule& port = AddPort(list, host, {1});
        ASSERT_EQ(port.Connect(0), 1);
        ASSERT_TRUE(TestHost::WaitUntil([&] { return read.reading.load(); }));
        // The stop's notice on the window thread comes after its hand-over.
        bool handedOver = false;
        bool ended = false;
        host.whenPostedOnWindowThread = [&] {
            if (ended) return;
            handedOver = port.Stopping();
            read.released = true;
            ended = TestHost::WaitUntil([&] { return !port.Connecting(); });
        };
        if (clear) {
            list.ClearPorts();
        } else {
            EXPECT_EQ(list.DeletePort(1), 0);
        }
        host.whenPostedOnWindowThread = nullptr;
        EXPECT_TRUE(handedOver);
        ASSERT_TRUE(ended);
        EXPECT_EQ(list.FindPort(1), nullptr);
        EXPECT_EQ(list.StoppingPorts(), 0u);
        EXPECT_FALSE(list.TimerRunning(1)) << "no timer looks for a port that has stopped";
    }
}

TEST_F(Ports, ABacklogDiscardedUnservedLetsItsInstrumentsQueueAgain) {
    TestHost host(registry, true);
    CModuleList list(host.timers);
    CQZModule& port = AddPort(list, host, {});
    constexpr int kInstruments = 10002;
    for (int id = 1; id <= kInstruments; ++id) {
        port.AddDevice(std::make_unique<CQZEquip>(host, id, "B", 1, Settings(5)));
        ASSERT_EQ(port.FindDevice(id)->EnqueueFetch(), 1);
    }
    EXPECT_EQ(port.FindDevice(2)->EnqueueFetch(), 0);  // one waits already
    ASSERT_EQ(port.Start(0), 1);
    // The last discarded is released last.
    ASSERT_TRUE(host.RunUntil([&] { return port.FindDevice(kInstruments)->EnqueueFetch() == 1; }));
    EXPECT_EQ(port.FindDevice(2)->EnqueueFetch(), 1);
    port.Stop(0, 0);
}

TEST_F(Ports, TheListFindsCountsAndDeletesPorts) {
    TestHost host(registry, true);
    CModuleList list(host.timers);
    EXPECT_EQ(list.GetDeviceCount(), 0);
    AddPort(list, host, {1, 2});
    list.AddPort(std::make_unique<CQZModule>(host, 4, "Q", 0, ParamFor(*server)));
    EXPECT_EQ(list.AddPort(std::make_unique<CQZModule>(host, 4, "dup", 0, ParamFor(*server))), nullptr);
    EXPECT_EQ(list.FindPort(4)->Name(), "Q");
    EXPECT_EQ(list.GetDeviceCount(), 2);
    const acquisition::PortCounts counts = list.Counts();
    EXPECT_EQ(counts.ports, 2);
    EXPECT_EQ(counts.devices, 2);
    EXPECT_EQ(counts.busy, 0);
    EXPECT_EQ(list.ConnectOrStartAll(9), 1);
    EXPECT_EQ(list.StopAll(9, 0), 0);
    EXPECT_EQ(list.DeletePort(9), 2);
    EXPECT_EQ(list.DeletePort(4), 0);
    EXPECT_EQ(list.FindPort(4), nullptr);
    EXPECT_EQ(list.DeletePort(-1), 0);
    EXPECT_EQ(list.ChildCount(), 0u);
}

}  // namespace
}  // namespace acquisition_test

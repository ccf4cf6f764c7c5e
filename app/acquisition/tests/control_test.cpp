// The commands' side of the acquisition: single-device acquisition from the
// connect behind the progress window to the stop with a chosen file, the
// backup and automatic saves on an injected clock, the port list built from
// database rows, and the end of the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "acquisition/acquisition_control.h"
#include "acquisition/data_folders.h"
#include "acquisition/history_saving.h"
#include "acquisition/instrument.h"
#include "acquisition/port_list_loader.h"
#include "acquisition_fixture.h"
#include "sim/server.h"
#include "text/date_time_text.h"

namespace acquisition_test {
namespace {

namespace fs = std::filesystem;
using acquisition::AcquisitionControl;
using acquisition::CQZEquip;
using acquisition::CQZModule;

// Adds a simulated instrument at address 5 on a pseudo-terminal and fixes the time zone and date
// formats, so that file names made from times can be compared as plain text. The instrument is
// declared before the server and therefore outlives it; the server works on the instrument's
// slave.
class Control : public AcquisitionTest {
protected:
    void SetUp() override {
        AcquisitionTest::SetUp();
        setenv("TZ", "UTC", 1);
        // The C library takes over the changed TZ here; without it local times could still follow
        // the machine's own zone.
        tzset();
        const std::string profile = app_text::RegionalProfilePath();
        fs::create_directories(fs::path(profile).parent_path());
        std::ofstream(profile) << "[International]\nsShortDate=yyyy/MM/dd\nsTimeFormat=HH:mm:ss\n";
        server = sim::Server::StartPty(instrument.slave());
    }

    CountingInstrument instrument{5};
    std::unique_ptr<sim::Server> server;
};

TEST_F(Control, SingleDeviceAcquisitionRunsFromConnectToAChosenFile) {
    TestHost host(registry, false);
    AcquisitionControl control(host);
    // The start returns only after the connect behind the progress window has ended, so its result
    // already tells whether the instrument answered.
    ASSERT_EQ(control.StartSingle(ParamFor(*server), Settings(5)), AcquisitionControl::StartResult::Started);
    EXPECT_EQ(host.progressWindows, 1);
    CQZModule* port = control.Ports().FindPort(acquisition::kSinglePortId);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->Name(), "#Module1");
    // The watch timer starts the configured port at once.
    ASSERT_TRUE(host.RunUntil([&] { return port->State() == acquisition::kStateAcquiring; }));
    // This refers into the port, which StopSingle removes further down; nothing after the stop may
    // use it.
    const CQZEquip& equip = *port->FindDevice(acquisition::kSingleInstrumentId);
    EXPECT_EQ(equip.Name(), "#EQUIP1");
    EXPECT_EQ(host.liveDocumentsOpened, 1);
    ASSERT_TRUE(host.RunUntil([&] { return host.liveRefreshes >= 2; }));
    // A second start while the first still runs is turned down and leaves the running port alone.
    EXPECT_EQ(control.StartSingle(ParamFor(*server), Settings(5)), AcquisitionControl::StartResult::NothingToStart);

    // The answer the host gives when it is asked for a file. It is set before the stop, and its
    // folder is created first so that the file can be written there.
    host.chosenPath = productFolder + "chosen/run.dat";
    fs::create_directories(productFolder + "chosen");
    host.now = 1773563400;
    // The proposed name comes from the host's clock: 1773563400 is 2026-03-15 08:30:00 UTC. The
    // configured separators "/" and ":" appear as "-" in it, since a file name cannot hold a
    // slash.
    control.StopSingle(acquisition::kSaveChosen);
    EXPECT_EQ(host.askedDefaultName, "2026-03-15 08-30-00");
    EXPECT_EQ(host.liveDocumentsClosed, 1);
    EXPECT_EQ(control.Ports().FindPort(acquisition::kSinglePortId), nullptr);
    const std::vector<SavedRecord> records = ReadSavedRecords(host.chosenPath);
    EXPECT_FALSE(records.empty());
    // Each answered poll raises Served() by one and must give one record. Equal counts show that
    // no value was lost between the last poll and the stop; the port is gone by now, so the count
    // no longer moves.
    EXPECT_EQ(records.size(), static_cast<size_t>(instrument.Served()));
}

TEST_F(Control, SingleDeviceAcquisitionThatCannotStartLeavesNoPort) {
    struct Case {
        const char* what;
        bool cancel;
        int address;
        const char* port;  // another device than the simulator's
        std::string told;
    } cases[] = {
        {"cancelled in the progress window", true, 5, nullptr, "实时通讯失败！请检查设备！"},
        {"no instrument answers", false, 9, nullptr, "实时通讯失败！请检查设备！"},
        {"the port does not open", false, 5, "/dev/pts/999999",
         "实时通讯失败！请检查设备！\n串口打开失败！ /dev/pts/999999 115200,N,8,1：文件或文件夹不存在"},
    };
    // Each case gets its own host and control, so the failure text and the counters start afresh.
    // All three differ from a working start in one thing: the user's cancel, address 9 where only
    // 5 answers, or a device that does not exist.
    for (const Case& c : cases) {
        TestHost host(registry, false);
        host.cancelConnect = c.cancel;
        AcquisitionControl control(host);
        CModbusR::_tagCommParam param = ParamFor(*server);
        // Replaces just the device name; the remaining link settings stay valid, so the failure
        // can come only from opening the port. That case adds a second line with the system's
        // reason to the general text.
        if (c.port) std::snprintf(param.COM, sizeof param.COM, "%s", c.port);
        EXPECT_EQ(control.StartSingle(param, Settings(c.address)), AcquisitionControl::StartResult::Failed) << c.what;
        EXPECT_EQ(control.StartFailureText(), c.told) << c.what;
        // The port made for the attempt must be taken away again, and no live document may have
        // been opened for it.
        EXPECT_EQ(control.Ports().ChildCount(), 0u) << c.what;
        EXPECT_EQ(host.liveDocumentsOpened, 0) << c.what;
    }
}

// What the multi-device start found when nothing acquires: no instrument at
// all, one in use without its configuration, or only one that is disabled.
TEST_F(Control, AMultiDeviceStartThatStartsNothingSaysWhy) {
    TestHost host(registry, true);
    AcquisitionControl control(host);
    EXPECT_EQ(control.StartAll(), AcquisitionControl::StartResult::NothingToStart);
    // The list takes ownership of the port; the returned pointer is good for as long as the port
    // stays in the list.
    CQZModule* port = control.Ports().AddPort(std::make_unique<CQZModule>(host, 2, "P", 0, ParamFor(*server)));
    _tagEquipParam disabled = Settings(5);
    disabled.Status = acquisition::kInstrumentDisabled;
    port->AddDevice(std::make_unique<CQZEquip>(host, 1, "off", 2, disabled));
    // A disabled instrument counts as none, so the answer is the same as for an empty list.
    EXPECT_EQ(control.StartAll(), AcquisitionControl::StartResult::NothingToStart);
    port->AddDevice(std::make_unique<CQZEquip>(host, 2, "new", 2, Settings(5)));
    // An enabled instrument without a configuration changes the answer, although the disabled one
    // is still there: the user can now be told to read the configuration.
    EXPECT_EQ(control.StartAll(), AcquisitionControl::StartResult::NoneConfigured);
    EXPECT_EQ(port->FindDevice(2)->State(), acquisition::kStateIdle);
    // The port is free for the configuration read the user is told of.
    EXPECT_EQ(port->State(), acquisition::kStateIdle);
    EXPECT_EQ(port->Connect(acquisition::kAllInstruments), 1);
    // Waits for the connect to end, so that it is not still under way when the port, the host and
    // the simulator are destroyed.
    EXPECT_TRUE(host.RunUntil([&] { return !port->Connecting() && !port->TimerRunning(10); }));
}

TEST_F(Control, BackupAndAutomaticSavesNameTheirFilesInThePortAndInstrumentFolders) {
    const std::string savePath = productFolder + "history/";
    // Automatic saving on, at hour 8; this hour becomes the " 08" at the end of the automatic
    // file's name.
    SetSaveParam(savePath, 1, 8);
    TestHost host(registry, true);
    AcquisitionControl control(host);
    CQZModule* port = control.Ports().AddPort(std::make_unique<CQZModule>(host, 7, "锅炉'房", 0, ParamFor(*server)));
    // The "/" in the instrument's name would open another folder level, so the path uses "B_1".
    // The quote in the port's name is allowed in a file name and stays.
    port->AddDevice(std::make_unique<CQZEquip>(host, 3, "B/1", 7, Settings(5)));
    // Reads the configuration first: StartAll takes only configured instruments, and the wait
    // below also lets the connect finish before the port is started.
    ASSERT_EQ(port->Connect(0), 1);
    ASSERT_TRUE(
        host.RunUntil([&] { return port->State() == acquisition::kStateConfigured && !port->TimerRunning(10); }));
    ASSERT_EQ(control.StartAll(), AcquisitionControl::StartResult::Started);
    CQZEquip& equip = *port->FindDevice(3);
    // The file names and the save times below are reckoned from the first record's time, which is
    // 0 until data has arrived.
    ASSERT_TRUE(host.RunUntil([&] { return equip.FetchOkCount() >= 2 && equip.Data()->Config()->FirstTime != 0; }));
    const int64_t first = equip.Data()->Config()->FirstTime;

    // The save hour today comes after the data began: the whole day is written.
    host.now = first + 86400 - 60;
    // Both saves are only queued here. The clock is moved right after, which checks that a save
    // uses the time at which it was asked for and not the time at which the thread gets to it.
    control.SaveAcquiring(acquisition::kSaveBackup);
    control.SaveAcquiring(acquisition::kSaveAutomatic);
    // The port's consumer thread writes them; the clock may move meanwhile.
    host.now = first + 86400;
    ASSERT_TRUE(host.RunUntil([&] { return port->PendingSaves() == 0; }));
    // Back to the time of the requests, because the expected automatic name below is built from
    // host.now. If the data began at 00:00:30, the minute in between would cross midnight and give
    // the next day's date.
    host.now = first + 86400 - 60;
    // A backup is named after the time of its first record and goes to the temporary store; the
    // automatic save is named after the day and hour of saving and goes to the configured path.
    const std::string backup =
        acquisition::TempStoreFolder() + "锅炉'房/B_1/BACKUP@" + app_text::FormatDateTimeText(first, true) + ".dat";
    EXPECT_TRUE(fs::exists(backup)) << backup;
    const std::string automatic = savePath + "锅炉'房/B_1/AUTO@" + app_text::FormatDateText(host.now, true) + " 08.dat";
    EXPECT_TRUE(fs::exists(automatic)) << automatic;
    EXPECT_EQ(alpha->saveFrom, static_cast<uint32_t>(first));
    // An automatic save whose hour came before the data writes nothing.
    fs::remove_all(savePath);
    host.now = first;
    // Hour 0 of the day on which the data began lies before the first record: with data from
    // 10:00, the save time would be 00:00. The new setting must take effect without a new control
    // object.
    SetSaveParam(savePath, 1, 0);
    control.SaveAcquiring(acquisition::kSaveAutomatic);
    ASSERT_TRUE(host.RunUntil([&] { return port->PendingSaves() == 0; }));
    // Not even the folder may be created for a save that has nothing to write.
    EXPECT_FALSE(fs::exists(savePath));

    // Ports that do not acquire save nothing.
    control.StopAll(acquisition::kSaveNone);
    // Removes the backup written above, so that a file found afterwards could come only from the
    // request that follows.
    fs::remove_all(acquisition::TempStoreFolder());
    control.SaveAcquiring(acquisition::kSaveBackup);
    EXPECT_TRUE(FilesBelow(acquisition::TempStoreFolder()).empty());
}

TEST_F(Control, TheEndOfTheProgramKeepsWhatStillAcquires) {
    TestHost host(registry, true);
    AcquisitionControl control(host);
    CQZModule* port = control.Ports().AddPort(std::make_unique<CQZModule>(host, 2, "P", 0, ParamFor(*server)));
    port->AddDevice(std::make_unique<CQZEquip>(host, 1, "B", 2, Settings(5)));
    ASSERT_EQ(port->Connect(0), 1);
    ASSERT_TRUE(
        host.RunUntil([&] { return port->State() == acquisition::kStateConfigured && !port->TimerRunning(10); }));
    ASSERT_EQ(control.StartAll(), AcquisitionControl::StartResult::Started);
    // Several values must have been served, or the comparison of counts at the end would prove
    // little.
    ASSERT_TRUE(host.RunUntil([&] { return instrument.Served() >= 3; }));
    // Stops the ports, writes what they hold and empties the list. No port polls after this, so
    // Served() is final when it is compared below.
    control.SaveBeforeExit();
    EXPECT_EQ(control.Ports().ChildCount(), 0u);
    // The file's name depends on the real time of the first record, so the test looks for the
    // single file in the instrument's folder instead of a known name.
    const std::vector<std::string> files = FilesBelow(acquisition::TempStoreFolder() + "P/B");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(ReadSavedRecords(acquisition::TempStoreFolder() + "P/B/" + files[0]).size(),
              static_cast<size_t>(instrument.Served()));
}

// A multi-device stop with saving: every port writes its instruments' files
// on its own save thread while the window thread waits in the host (which
// shows the progress there); an end of the program that comes meanwhile
// leaves the ports to that stop, and nothing is lost.
TEST_F(Control, AStopWritesItsFilesOffTheWindowThreadAndAnEndMeanwhileWaitsForIt) {
    SetSaveParam(productFolder + "saved", 0, 0);
    // Slows the fake analyzer's saves. Without this, four small files could be finished before the
    // window thread begins to wait, and the check on finishedAtStart would depend on luck.
    alpha->saveHoldMs = 200;
    // The lines outlive the ports that poll them, whatever ends the test.
    std::vector<std::unique_ptr<CountingInstrument>> instruments;
    // The lines work with plain pointers to the slaves. The instruments are held by unique_ptr, so
    // they keep their place in memory when their vector grows for the second port.
    std::vector<std::unique_ptr<sim::Server>> lines;
    TestHost host(registry, true);
    AcquisitionControl control(host);
    for (int p = 1; p <= 2; ++p) {
        instruments.push_back(std::make_unique<CountingInstrument>(5));
        instruments.push_back(std::make_unique<CountingInstrument>(6));
        lines.push_back(sim::Server::StartPty(
            std::vector<sim::Slave*>{&instruments[instruments.size() - 2]->slave(), &instruments.back()->slave()}));
        CQZModule* port = control.Ports().AddPort(
            std::make_unique<CQZModule>(host, p, "P" + std::to_string(p), 0, ParamFor(*lines.back())));
        // Ids 1 and 2 get the addresses 5 and 6 (4 + id), those of the two instruments just added.
        // Both ports can use the same addresses because each has a line of its own.
        for (int id : {1, 2}) {
            port->AddDevice(std::make_unique<CQZEquip>(host, id, "B" + std::to_string(id), p, Settings(4 + id)));
        }
        ASSERT_EQ(port->Connect(0), 1);
        ASSERT_TRUE(
            host.RunUntil([&] { return port->State() == acquisition::kStateConfigured && !port->TimerRunning(10); }));
    }
    ASSERT_EQ(control.StartAll(), AcquisitionControl::StartResult::Started);
    // Waits for the slowest of the four instruments, so that each of the files checked below has
    // records.
    ASSERT_TRUE(host.RunUntil([&] {
        return std::all_of(instruments.begin(), instruments.end(), [](const auto& i) { return i->Served() >= 3; });
    }));

    bool endedMeanwhile = false;
    // Runs on the window thread inside the wait of StopAll, as when the user closes the program
    // during the saving. The nested SaveBeforeExit must return no outcomes and leave the list
    // alone, since the save threads still work with these ports.
    host.whileSaving = [&] {
        EXPECT_TRUE(control.Ports().StopUnderWay());
        EXPECT_TRUE(control.SaveBeforeExit().empty());
        endedMeanwhile = control.Ports().ChildCount() == 0;
    };
    // Returns after the wait with one outcome per instrument: two ports with two instruments make
    // four.
    const std::vector<acquisition::SaveOutcome> outcomes = control.StopAll(acquisition::kSaveOnStop);
    ASSERT_EQ(host.savesWaited.size(), 1u) << "one wait for every port";
    EXPECT_EQ(host.savesWaited[0].total, 4);
    EXPECT_LT(host.savesWaited[0].finishedAtStart, 4) << "the files are written while the window thread waits";
    EXPECT_FALSE(endedMeanwhile) << "the ports outlive the stop";
    ASSERT_EQ(outcomes.size(), 4u);
    for (const acquisition::SaveOutcome& outcome : outcomes) {
        EXPECT_EQ(outcome.result, acquisition::SaveOutcome::Result::Written) << outcome.path;
        EXPECT_EQ(ReadSavedRecords(outcome.path).empty(), false) << outcome.path;
    }
    EXPECT_FALSE(control.Ports().StopUnderWay());
    // Unlike the stop of a single device, this one keeps the ports in the list, idle and ready for
    // another start.
    control.Ports().ForEachPort([](const CQZModule& port) { EXPECT_EQ(port.State(), acquisition::kStateIdle); });
    // With no stop under way any more, the same call that did nothing inside the hook now empties
    // the list.
    control.SaveBeforeExit();
    EXPECT_EQ(control.Ports().ChildCount(), 0u);
}

TEST_F(Control, ThePortListIsBuiltFromDatabaseRows) {
    // Named for port 2, instrument 5. It must exist before the list is loaded, because loading
    // decides from it whether the instrument starts as configured.
    std::ofstream(productFolder + "CFG2-5.dat") << "configuration";
    TestHost host(registry, true);
    AcquisitionControl control(host);
    const auto port = [](int id, const std::string& name, int type, const char* serial, const char* ip) {
        device_db::PortEntry entry;
        entry.port.id = id;
        entry.port.name = name;
        entry.port.param.Type = type;
        std::snprintf(entry.port.param.COM, sizeof entry.port.param.COM, "%s", serial);
        std::snprintf(entry.port.param.StrIP, sizeof entry.port.param.StrIP, "%s", ip);
        entry.port.param.Baudrate = 9600;
        entry.port.param.TCPPort = 502;
        return entry;
    };
    // Hides the fixture's simulated instrument: this test works on database rows alone and
    // connects to nothing. The id serves as the address as well.
    const auto instrument = [](int id, const std::string& name, int portId, int recordInterval) {
        device_db::EquipRecord row;
        row.id = id;
        row.name = name;
        row.portId = portId;
        row.addr = id;
        row.readInt = recordInterval;
        row.readFrq = 500;
        row.bkClr = 0xFFFFFF;
        return row;
    };
    device_db::DeviceList devices;
    // The third port repeats id 1 and the third instrument row repeats id 5. Of rows with the same
    // id the first one counts, and the later one is skipped and reported.
    devices.ports = {port(1, "一号线", 1, "", "192.168.1.20"), port(2, "Boiler's line", 0, "/dev/ttyUSB0", ""),
                     port(1, "again", 1, "", "")};
    devices.ports[1].equips = {instrument(5, "Tank 'A'", 2, 1), instrument(9, "温度", 2, 5),
                               instrument(5, "Tank 'A' again", 2, 1)};
    const std::vector<acquisition::SkippedRow> skipped = acquisition::LoadPortList(control.Ports(), host, devices);
    ASSERT_EQ(skipped.size(), 2u);
    // Skipped rows come in the order in which they are met: the instrument belongs to the second
    // port and is therefore reported before the third port.
    EXPECT_EQ(skipped[0].name, "Tank 'A' again");
    EXPECT_EQ(skipped[1].name, "again");

    EXPECT_EQ(control.Ports().GetChildIdAt(0), 1);
    EXPECT_EQ(control.Ports().GetChildIdAt(1), 2);
    // A position past the end gives -1 instead of an error; only two of the three port rows were
    // taken.
    EXPECT_EQ(control.Ports().GetChildIdAt(2), -1);
    const CQZModule& tcp = *control.Ports().FindPort(1);
    EXPECT_EQ(tcp.Name(), "一号线");
    EXPECT_STREQ(tcp.Param().StrIP, "192.168.1.20");
    EXPECT_FALSE(tcp.AutoStart());
    const CQZModule& serial = *control.Ports().FindPort(2);
    EXPECT_STREQ(serial.Param().COM, "/dev/ttyUSB0");
    EXPECT_EQ(serial.Param().Baudrate, 9600);
    ASSERT_EQ(serial.DeviceCount(), 2);
    const CQZEquip& tank = *serial.FindDevice(5);
    EXPECT_EQ(tank.Name(), "Tank 'A'");
    EXPECT_EQ(tank.State(), acquisition::kStateConfigured);  // its saved configuration exists
    const CQZEquip& temperature = *serial.FindDevice(9);
    // No CFG2-9.dat was written, so this instrument stays idle and its status text asks the user
    // for the configuration first.
    EXPECT_EQ(temperature.State(), acquisition::kStateIdle);
    EXPECT_EQ(temperature.StatusText(), "无组态信息，请先更新！");
    EXPECT_EQ(temperature.RecordInterval(), 5);
    EXPECT_EQ(temperature.Colour(), 0xFFFFFF);
    EXPECT_EQ(temperature.ConfigName(), "CFG2-9");

    // Loading again starts from an empty list.
    devices.ports.resize(1);
    // Only the first port is left in the rows, and it has no instruments. The load empties the
    // list first, so id 1 is not taken for a duplicate, and the references taken above must not be
    // used from here on.
    EXPECT_TRUE(acquisition::LoadPortList(control.Ports(), host, devices).empty());
    EXPECT_EQ(control.Ports().ChildCount(), 1u);
    EXPECT_EQ(control.Ports().GetDeviceCount(), 0);
}

}  // namespace
}  // namespace acquisition_test

// Adding, changing and removing ports and instruments: the database row
// first, the port list and the saved files only once the row has changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "acquisition/analyzer_registry.h"
#include "acquisition/data_folders.h"
#include "acquisition/instrument.h"
#include "acquisition/port_list.h"
#include "devices/core/device_edits.h"
#include "temp_folder.h"
#include "test_host.h"

namespace {

using devices::DeviceEdits;
using Result = DeviceEdits::Result;

// Gives each test a database file of its own in a temporary folder, an empty port list, and the
// edits that join the two. Tests compare the list with what LoadAll reads back from the file, so a
// change that reached only one side shows up.
class DeviceEditsTest : public ::testing::Test {
protected:
    // A constructor cannot use the ASSERT macros, which return from the function, hence EXPECT.
    DeviceEditsTest() { EXPECT_TRUE(db.CreateDeviceDatabase()); }

    // The record comes without an id; AddPort fills it in. Tests vary only the name and the baud
    // rate.
    device_db::PortRecord SerialPort(const std::string& name, int baud = 9600) {
        device_db::PortRecord port;
        port.name = name;
        port.param.Type = 0;
        std::snprintf(port.param.COM, sizeof port.param.COM, "/dev/ttyS0");
        port.param.Baudrate = baud;
        port.param.CommSleep = 200;
        port.param.TCPPort = 502;
        return port;
    }

    // An ofstream does not create folders, so the folder of `path` must exist already.
    static void Touch(const std::string& path) { std::ofstream(path) << "cfg"; }

    // The order of these members matters: the database file lies in the folder, the list uses the
    // host's timers, and the edits refer to the database, the list and the host. They are built
    // from top to bottom and destroyed in reverse.
    testing_support::TempFolder folder{"device-edits"};
    device_db::CDeviceDatabase db{folder.path() + "/EquipList.VLB"};
    acquisition::CAnalyzerRegistry registry;
    acquisition_test::TestHost host{registry, true};
    acquisition::CModuleList list{host.timers};
    DeviceEdits edits{db, list, host};
};

TEST_F(DeviceEditsTest, AddedRowsAndObjectsShareTheirIdsAndNames) {
    // The apostrophe and the Chinese characters check that names come back from the database
    // unharmed by quoting or encoding.
    device_db::PortRecord port = SerialPort("O'Brien 端口");
    ASSERT_EQ(edits.AddPort(port), Result::Done);
    ASSERT_GT(port.id, 0);
    ASSERT_NE(list.FindPort(port.id), nullptr);
    EXPECT_EQ(list.FindPort(port.id)->Name(), "O'Brien 端口");

    // `equip.id` is not set here; AddDevice writes it into the record, and the lookup below relies
    // on that.
    device_db::EquipRecord equip{.name = "炉温 'A'", .portId = port.id, .addr = 7, .readInt = 5, .readFrq = 500};
    ASSERT_EQ(edits.AddDevice(equip), Result::Done);
    const acquisition::CQZEquip* instrument = list.FindPort(port.id)->FindDevice(equip.id);
    ASSERT_NE(instrument, nullptr);
    EXPECT_EQ(instrument->Address(), 7);

    const auto loaded = db.LoadAll();
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->ports.size(), 1u);
    EXPECT_EQ(loaded->ports[0].port.name, "O'Brien 端口");
    ASSERT_EQ(loaded->ports[0].equips.size(), 1u);
    EXPECT_EQ(loaded->ports[0].equips[0].name, "炉温 'A'");
    EXPECT_EQ(loaded->ports[0].equips[0].readInt, 5);

    // An id 100 above the only port's belongs to no port in the list, so the edit must refuse it
    // before it writes a row.
    device_db::EquipRecord orphan{.name = "x", .portId = port.id + 100};
    EXPECT_EQ(edits.AddDevice(orphan), Result::NoSuchPort);
    EXPECT_EQ(db.LoadAll()->ports[0].equips.size(), 1u) << "no row for a port the list does not hold";
}

TEST_F(DeviceEditsTest, AModifiedPortGetsANewLinkAndKeepsItsInstruments) {
    device_db::PortRecord port = SerialPort("A");
    ASSERT_EQ(edits.AddPort(port), Result::Done);
    device_db::EquipRecord equip{.name = "E", .portId = port.id, .addr = 3};
    ASSERT_EQ(edits.AddDevice(equip), Result::Done);
    // The expanded flag is kept on the port object, not in the record, so a port made anew has to
    // take it over from the old one.
    list.FindPort(port.id)->_bExpanded = 0;

    device_db::PortRecord changed = port;
    changed.name = "B";
    changed.param.Baudrate = 19200;
    ASSERT_EQ(edits.ModifyPort(changed), Result::Done);
    // Looked up again by id, since the modified port is a new object and an earlier pointer could
    // not be used.
    const acquisition::CQZModule* rebuilt = list.FindPort(port.id);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->Name(), "B");
    EXPECT_EQ(rebuilt->Param().Baudrate, 19200);
    // The new rate in the link's identity shows that the link itself was made from the new
    // parameters, not only that they were stored.
    EXPECT_NE(rebuilt->LinkIdentity().find("19200"), std::string::npos) << rebuilt->LinkIdentity();
    EXPECT_EQ(rebuilt->_bExpanded, 0);
    ASSERT_NE(rebuilt->FindDevice(equip.id), nullptr);
    EXPECT_EQ(rebuilt->FindDevice(equip.id)->Address(), 3);
    EXPECT_EQ(db.LoadAll()->ports[0].port.param.Baudrate, 19200);
}

TEST_F(DeviceEditsTest, ADatabaseFailureChangesNothing) {
    device_db::PortRecord port = SerialPort("A");
    ASSERT_EQ(edits.AddPort(port), Result::Done);
    device_db::EquipRecord equip{.name = "E", .portId = port.id};
    ASSERT_EQ(edits.AddDevice(equip), Result::Done);
    // The name is built from both ids: port 1 with instrument 2 gives CFG1-2.cfg. It has to be the
    // name the edits remove, or the check after the deletion would prove nothing.
    const std::string config =
        acquisition::ProductDataFolder() + "CFG" + std::to_string(port.id) + "-" + std::to_string(equip.id) + ".cfg";
    std::filesystem::create_directories(acquisition::ProductDataFolder());
    Touch(config);

    // The same list over a database that cannot be opened.
    device_db::CDeviceDatabase missing(folder.path() + "/gone/EquipList.VLB");
    // The folder "gone" is never created, so this database cannot be opened. List and host are
    // shared with the working edits, so a change made in spite of the failure would be seen here.
    DeviceEdits failing(missing, list, host);
    EXPECT_EQ(failing.DeleteDevice(port.id, equip.id), Result::DatabaseFailed);
    EXPECT_NE(list.FindPort(port.id)->FindDevice(equip.id), nullptr);
    EXPECT_TRUE(std::filesystem::exists(config)) << "files stay while the row stays";
    EXPECT_EQ(failing.DeletePort(port.id), Result::DatabaseFailed);
    EXPECT_NE(list.FindPort(port.id), nullptr);
    device_db::EquipRecord renamed = equip;
    renamed.name = "F";
    EXPECT_EQ(failing.ModifyDevice(renamed), Result::DatabaseFailed);
    // The list still has the old name, so the object is not renamed ahead of its row.
    EXPECT_EQ(list.FindPort(port.id)->FindDevice(equip.id)->Name(), "E");

    // The same deletions now go through the working database. Their success shows that the
    // refusals above came from the database, and this time the saved file goes with the row.
    ASSERT_EQ(edits.DeleteDevice(port.id, equip.id), Result::Done);
    EXPECT_EQ(list.FindPort(port.id)->FindDevice(equip.id), nullptr);
    EXPECT_FALSE(std::filesystem::exists(config));
    EXPECT_TRUE(db.LoadAll()->ports[0].equips.empty());
    ASSERT_EQ(edits.DeletePort(port.id), Result::Done);
    EXPECT_EQ(list.FindPort(port.id), nullptr);
    EXPECT_TRUE(db.LoadAll()->ports.empty());
}

TEST_F(DeviceEditsTest, ABusyPortIsLeftAlone) {
    device_db::PortRecord port = SerialPort("A");
    ASSERT_EQ(edits.AddPort(port), Result::Done);
    device_db::EquipRecord equip{.name = "E", .portId = port.id};
    ASSERT_EQ(edits.AddDevice(equip), Result::Done);
    acquisition::CQZModule* object = list.FindPort(port.id);
    // The state is set by hand, so the port counts as busy without any real acquisition.
    object->_nState = acquisition::kStateAcquiring;
    device_db::EquipRecord renamed = equip;
    renamed.name = "F";
    // Changing or deleting an instrument and deleting the port are all refused while the port
    // acquires.
    EXPECT_EQ(edits.ModifyDevice(renamed), Result::PortBusy);
    EXPECT_EQ(edits.DeleteDevice(port.id, equip.id), Result::PortBusy);
    EXPECT_EQ(edits.DeletePort(port.id), Result::PortBusy);
    EXPECT_EQ(db.LoadAll()->ports[0].equips[0].name, "E") << "the row is untouched too";
    object->_nState = acquisition::kStateIdle;

    // The same record is accepted once the port is idle, so it was the state and not the data that
    // was refused.
    ASSERT_EQ(edits.ModifyDevice(renamed), Result::Done);
    EXPECT_EQ(list.FindPort(port.id)->FindDevice(equip.id)->Name(), "F");
}

}  // namespace

// The communication settings, port and device dialogs driven as a user would:
// what they store in Config.ini and in a real device database, and what they refuse.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cerrno>

#include "acquisition/analyzer_registry.h"
#include "acquisition/port_list.h"
#include "acquisition/port_list_loader.h"
#include "comm_defaults.h"
#include "devices/core/device_texts.h"
#include "devices/device_commands.h"
#include "devices/dialogs/comm_settings_dialog.h"
#include "devices/dialogs/device_dialog.h"
#include "devices/dialogs/port_dialog.h"
#include "file_size_limit.h"
#include "platform/atomic_file.h"
#include "platform/whole_file.h"
#include "qt_test_support.h"
#include "recording_prompt.h"
#include "settings/config_settings.h"
#include "settings/settings_files.h"
#include "temp_folder.h"
#include "test_host.h"
#include "text/common_texts.h"
#include "text/resource_texts.h"

namespace {

using namespace devices;

// The dialogs name each widget looked up here after its numeric control id, so a control is found
// by that number as text together with its Qt class. An id asked for with the wrong class, such as
// a QLineEdit that is really a QComboBox, finds nothing; the failure recorded here then prints the
// id, which the bare null pointer would not tell.
template <class W>
W* Control(QWidget& dialog, int id) {
    W* widget = dialog.findChild<W*>(QString::number(id));
    EXPECT_NE(widget, nullptr) << id;
    return widget;
}

// The dialog runs without exec(), so the click is handled before this returns and result() can be
// read at once. A refused OK leaves the dialog open with result() at its initial 0, which is
// QDialog::Rejected; the same dialog can then be corrected and clicked again.
void ClickOk(QDialog& dialog) {
    dialog.show();
    QTest::mouseClick(Control<QPushButton>(dialog, app_text::IDOK_BUTTON), Qt::LeftButton);
}

// A database in a temporary folder, a port list and a prompt recorder, built anew for each test.
// The members are built in the order written, and several take an earlier one: db needs the
// folder's path, host the registry, list the host's timers. Reordering them would hand out
// references to objects not yet built. The recorder is never passed to a dialog; its warned list
// fills as the dialogs warn.
class DialogsTest : public frame_test::QtTest {
protected:
    DialogsTest() { EXPECT_TRUE(db.CreateDeviceDatabase()); }

    testing_support::TempFolder folder{"device-dialogs"};
    device_db::CDeviceDatabase db{folder.path() + "/EquipList.VLB"};
    acquisition::CAnalyzerRegistry registry;
    acquisition_test::TestHost host{registry, true};
    acquisition::CModuleList list{host.timers};
    text_test::RecordingPrompt prompt;

    // Two idle ports "A" and "B" in the database and in the port list.
    std::pair<int32_t, int32_t> AddTwoPorts() {
        device_db::PortRecord a{.id = 0, .name = "A", .param = {}};
        device_db::PortRecord b{.id = 0, .name = "B", .param = {}};
        // The id given by the insert goes back into the record before LoadPort, because the list
        // finds its ports by that id (FindPort) and an instrument's portId refers to it.
        a.id = db.InsertPort(a);
        b.id = db.InsertPort(b);
        std::vector<acquisition::SkippedRow> skipped;
        acquisition::LoadPort(list, host, {.port = a, .equips = {}}, skipped);
        acquisition::LoadPort(list, host, {.port = b, .equips = {}}, skipped);
        return {a.id, b.id};
    }
};

// One dialog object goes through two refusals and then an accepted OK, so the values stored at the
// end also show that the refusals did no lasting harm. The rate and interval set up first lie
// outside the dialog's lists, which leaves their combo boxes without a selection.
TEST_F(DialogsTest, CommSettingsStoreTheLinkAndInstrumentDefaults) {
    CModbusR::_tagCommParam link{};
    CModbusR::GetCommParam(&link);
    link.Baudrate = 1200;  // not one of the list's rates
    link.Type = 0;
    CModbusR::SetCommParam(&link);
    _tagEquipParam equip = LoadEquipParam();
    equip.BKClr = 0x123456;
    equip.ReadInt = 7;  // not one of the list's intervals
    SaveEquipParam(equip);

    {
        // The argument 0 opens the dialog with its acquisition fields usable; 1 greys them. This
        // first dialog is closed by Cancel, in its own scope, before the one that is confirmed is
        // built.
        CComSetDlg cancelled(0);
        Control<QLineEdit>(cancelled, IDC_ADDRESS)->setText("9");
        cancelled.show();
        QTest::mouseClick(Control<QPushButton>(cancelled, app_text::IDCANCEL_BUTTON), Qt::LeftButton);
        EXPECT_EQ(LoadEquipParam().Addr, equip.Addr) << "Cancel writes nothing";
    }

    CComSetDlg dialog(0);
    EXPECT_EQ(Control<QComboBox>(dialog, IDC_BAUD)->currentIndex(), -1);
    EXPECT_EQ(Control<QComboBox>(dialog, IDC_INTERVAL)->currentIndex(), -1);
    dialog.show();
    // A click on a link type rewrites the reply wait: 20 for Ethernet, 500 for serial. Ending on
    // serial is what makes the stored CommSleep 500 further down, whatever Config.ini held before.
    Control<QRadioButton>(dialog, IDC_ETHERNET)->click();
    EXPECT_EQ(Control<QLineEdit>(dialog, IDC_DELAY)->text(), "20");
    EXPECT_FALSE(Control<QComboBox>(dialog, IDC_BAUD)->isEnabled());
    Control<QRadioButton>(dialog, IDC_SERIAL)->click();
    EXPECT_EQ(Control<QLineEdit>(dialog, IDC_DELAY)->text(), "500");

    Control<QLineEdit>(dialog, IDC_ADDRESS)->setText("256");
    ClickOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(prompt.warned.back(), app_text::LoadString(IDS_ADDRESS_RANGE));
    // The address is put right before the period is spoiled. With 256 still in the field, the last
    // warning could be the address's again and would say nothing about the period.
    Control<QLineEdit>(dialog, IDC_ADDRESS)->setText("12");
    Control<QLineEdit>(dialog, IDC_PERIOD)->setText("0");
    ClickOk(dialog);
    EXPECT_EQ(prompt.warned.back(), app_text::LoadString(IDS_PERIOD_RANGE));
    Control<QLineEdit>(dialog, IDC_PERIOD)->setText("750");
    Control<QComboBox>(dialog, IDC_COM)->setCurrentText("/dev/ttyUSB3");
    ClickOk(dialog);
    // An ASSERT, since the checks below read back what an accepted OK has stored; after a refusal
    // they would only repeat the same failure in other words.
    ASSERT_EQ(dialog.result(), QDialog::Accepted);

    CModbusR::_tagCommParam stored{};
    CModbusR::GetCommParam(&stored);
    EXPECT_EQ(stored.Baudrate, 1200) << "no choice keeps the stored rate";
    EXPECT_STREQ(stored.COM, "/dev/ttyUSB3");
    EXPECT_EQ(stored.CommSleep, 500);
    const _tagEquipParam storedEquip = LoadEquipParam();
    EXPECT_EQ(storedEquip.Addr, 12);
    EXPECT_EQ(storedEquip.ReadFrq, 750);
    // The interval box had no row selected (index -1), so the 7 saved before the dialog opened has
    // to survive OK, as the rate of 1200 does.
    EXPECT_EQ(storedEquip.ReadInt, 7);
    EXPECT_EQ(storedEquip.BKClr, 0x123456) << "the colour is not the dialog's to change";
}

// Config.ini cannot be written (its disk is full): OK says which file and
// why, once, and nothing says the settings were kept; what was confirmed is
// used all the same.
TEST_F(DialogsTest, CommSettingsOnAFullDiskSayWhichFileAndWhy) {
    // Address 3 is written while the file can still be written. It is the value that must be found
    // again after the failed save, as opposed to the 12 typed into the dialog.
    ASSERT_TRUE(SaveEquipParam({.Addr = 3, .BreakType = 0, .ReadInt = 1, .Status = 0, .ReadFrq = 500, .BKClr = 0}));
    const std::string config = app_settings::ConfigFilePath();
    std::string before;
    ASSERT_EQ(platform::ReadWholeFile(config, before), platform::ReadResult::Ok);
    CComSetDlg dialog(0);
    dialog.show();
    Control<QLineEdit>(dialog, IDC_ADDRESS)->setText("12");
    // The count is taken before OK so that the check below proves exactly one new warning, not
    // merely that the last one has the right text.
    const size_t warned = prompt.warned.size();
    {
        // With a limit of 0 bytes the write fails with EFBIG, which stands in for the full disk
        // and is the error the expected warning is built from. The scope keeps the limit to the
        // click alone, so that the rest of the test runs without it.
        const testing_support::FileSizeLimit full(0);
        ClickOk(dialog);
    }
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The confirmed 12 is read from the dialog and the old 3 from the file: after a failed save
    // the two differ, and a caller that wants the user's choice has to take it from Equip().
    EXPECT_EQ(dialog.Equip().Addr, 12);
    ASSERT_EQ(prompt.warned.size(), warned + 1);
    EXPECT_EQ(prompt.warned.back(), app_settings::SettingsNotWrittenText({config, EFBIG}));
    EXPECT_EQ(LoadEquipParam().Addr, 3);
    std::string after;
    platform::ReadWholeFile(config, after);
    // Comparing the whole content also catches a file that was emptied or half written, which
    // reading the address alone could miss.
    EXPECT_EQ(after, before);
}

// Two loops are needed because Control looks widgets up by class: the interval and break setting
// are combo boxes, the period and reply wait line edits. The address belongs to the link and stays
// editable.
TEST_F(DialogsTest, LinkOnlyGreysTheAcquisitionFields) {
    CComSetDlg dialog(1);
    for (int id : {IDC_INTERVAL, IDC_BREAK}) EXPECT_FALSE(Control<QComboBox>(dialog, id)->isEnabled()) << id;
    for (int id : {IDC_PERIOD, IDC_DELAY}) EXPECT_FALSE(Control<QLineEdit>(dialog, id)->isEnabled()) << id;
    EXPECT_TRUE(Control<QLineEdit>(dialog, IDC_ADDRESS)->isEnabled());
}

TEST_F(DialogsTest, PortDialogRefusesEmptyAndTakenNames) {
    device_db::PortRecord existing;
    // The apostrophe and the Chinese characters are there on purpose: the search for a taken name
    // has to match such a name exactly, without tripping over quoting or encoding.
    existing.name = "O'Brien 端口";
    existing.param.Baudrate = 9600;
    std::snprintf(existing.param.COM, sizeof existing.param.COM, "COM1");
    ASSERT_GT(db.InsertPort(existing), 0);

    device_db::PortRecord record;
    record.name = "";
    record.param.Baudrate = 4800;
    record.param.TCPPort = 502;
    std::snprintf(record.param.COM, sizeof record.param.COM, "COM2");
    // A first argument of 0 adds a port and 1 modifies one, as the two window titles show. The
    // record is taken by reference and receives the fields when OK is accepted.
    CManModuleDlg dialog(0, record, db);
    EXPECT_EQ(dialog.windowTitle(), "添加");
    EXPECT_EQ(Control<QComboBox>(dialog, IDC_BAUD)->currentText(), "4800");
    ClickOk(dialog);
    EXPECT_EQ(prompt.warned.back(), "名        称:不能为空！");
    Control<QLineEdit>(dialog, IDC_PORT_NAME)->setText("O'Brien 端口");
    ClickOk(dialog);
    EXPECT_EQ(prompt.warned.back(), "名        称: 重复");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(record.name, "") << "a refused OK leaves the record";

    Control<QLineEdit>(dialog, IDC_PORT_NAME)->setText("炉 '2'");
    // Row 6 of the rate list is 115200. Choosing it replaces the 4800 the record came with, so the
    // check below cannot pass on the old value.
    Control<QComboBox>(dialog, IDC_BAUD)->setCurrentIndex(6);
    ClickOk(dialog);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(record.name, "炉 '2'");
    EXPECT_EQ(record.param.Baudrate, 115200);

    // A modified port keeps its own name.
    device_db::PortRecord own = existing;
    CManModuleDlg modify(1, own, db);
    EXPECT_EQ(modify.windowTitle(), "修改");
    ClickOk(modify);
    EXPECT_EQ(modify.result(), QDialog::Accepted);
}

// The add-port command as a user runs it: a new port starts with its link
// type's reply wait where Config.ini keeps none (no key, or the 0 an earlier
// version wrote for every port it added), and a link type chosen before OK
// gives that type's wait; what OK accepted is the port's in the database and
// the link defaults' in Config.ini.
TEST_F(DialogsTest, ANewPortStartsWithTheReplyWaitOfItsLinkType) {
    // shown is the reply wait in the field when the dialog opens, stored the one after OK. In "a
    // wait kept, TCP chosen" the field opens with the kept 300 and the click on TCP replaces it by
    // 20: choosing a link type overrides even a wait that was kept. Without a click, as in "a wait
    // kept", the 300 goes through unchanged.
    struct Case {
        const char* what;
        const char* kept;  // [ComParm] of Config.ini
        int chosen;        // the link type clicked before OK; -1: none
        const char* shown;
        int stored;
    } cases[] = {
        {"serial, no wait kept", "Type=0\n", -1, "500", 500},
        {"TCP, no wait kept", "Type=1\n", -1, "20", 20},
        {"serial, the 0 an earlier version kept", "Type=0\nCommSleep=0\n", -1, "500", 500},
        {"a wait kept", "Type=0\nCommSleep=300\n", -1, "300", 300},
        {"serial, TCP chosen", "Type=0\n", 1, "500", 20},
        {"TCP, serial chosen", "Type=1\nCommSleep=20\n", 0, "20", 500},
        {"a wait kept, TCP chosen", "Type=0\nCommSleep=300\n", 1, "300", 20},
    };
    DeviceCommands commands(list, host, db.Path(), nullptr);
    int added = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is replaced whole for each case. An accepted OK writes the link defaults back,
        // so without this the wait stored by one case would be the kept wait of the next, and "no
        // wait kept" would no longer be true.
        ASSERT_TRUE(platform::ReplaceFileAtomically(wirelink::CommDefaultsFile(), std::string("[ComParm]\n") + c.kept));
        // The database lives on through the loop, and a name already taken would be refused, so
        // the counter makes each name new. It is also the number of ports expected in the database
        // after this round.
        const std::string name = "端口 " + std::to_string(++added);
        QString shown;
        // OnAddPort does not return until its modal dialog is closed, so the user's part is queued
        // beforehand and runs inside the dialog's own event loop. The locals captured by reference
        // are still alive then, because the call below is waiting.
        QTimer::singleShot(0, [&] {
            frame_test::WaitFor([] { return qobject_cast<CManModuleDlg*>(QApplication::activeModalWidget()); }, 10000);
            auto* dialog = qobject_cast<CManModuleDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // Read before the link type is clicked, since that click writes another wait into the
            // field.
            shown = Control<QLineEdit>(*dialog, IDC_DELAY)->text();
            Control<QLineEdit>(*dialog, IDC_PORT_NAME)->setText(QString::fromStdString(name));
            if (c.chosen >= 0) Control<QRadioButton>(*dialog, c.chosen == 0 ? IDC_SERIAL : IDC_ETHERNET)->click();
            QTest::mouseClick(Control<QPushButton>(*dialog, app_text::IDOK_BUTTON), Qt::LeftButton);
            // A refused OK leaves the dialog open, and OnAddPort would then wait for ever. Closing
            // it here turns a refusal into failed checks below instead of a hanging test.
            if (dialog->result() != QDialog::Accepted) dialog->reject();
        });
        commands.OnAddPort();
        EXPECT_EQ(shown.toStdString(), c.shown);
        const std::optional<device_db::DeviceList> rows = db.LoadAll();
        ASSERT_TRUE(rows.has_value());
        // An ASSERT, because the next lines take the last row as the port just added, which holds
        // only if this round added exactly one.
        ASSERT_EQ(rows->ports.size(), static_cast<size_t>(added));
        EXPECT_EQ(rows->ports.back().port.name, name);
        EXPECT_EQ(rows->ports.back().port.param.CommSleep, c.stored);
        CModbusR::_tagCommParam kept{};
        CModbusR::GetCommParam(&kept);
        EXPECT_EQ(kept.CommSleep, c.stored);
    }
    // The streamed text is evaluated only when the check fails, and then the list has at least one
    // entry, so front() is never called on an empty list.
    EXPECT_TRUE(prompt.warned.empty()) << prompt.warned.front();
}

TEST_F(DialogsTest, DeviceDialogNeedsAPortAndAFreeNameOnIt) {
    // The name is the one port B will hold further down. The same record goes into the dialogs in
    // turn, so each refusal has to leave it fit for the next.
    device_db::EquipRecord record{.name = "炉温 'A'"};
    {
        // The port list is still empty here, so the dialog has nothing to offer, and OK asks for a
        // port to be chosen.
        CManEquipDlg none(0, "", &record, db, list);
        ClickOk(none);
        EXPECT_EQ(none.result(), QDialog::Rejected);
        EXPECT_EQ(prompt.warned.back(), app_text::LoadString(IDS_CHOOSE_PORT));
    }

    const auto [a, b] = AddTwoPorts();
    // The name is taken on B only. It is refused there and accepted on A later in this test:
    // instrument names have to differ within a port, not across ports.
    device_db::EquipRecord taken{.name = "炉温 'A'", .portId = b};
    ASSERT_GT(db.InsertEquip(taken), 0);

    // The state is set by hand, without a real connection, to take port A out of the choice. That
    // leaves B, which the dialog then selects although no port name was passed.
    list.FindPort(a)->_nState = acquisition::kStateConnecting;
    {
        CManEquipDlg dialog(0, "", &record, db, list);
        auto* ports = Control<QComboBox>(dialog, IDC_PORT_LIST);
        ASSERT_EQ(ports->count(), 1) << "a connecting port is not offered";
        EXPECT_EQ(ports->currentText(), "B");
        ClickOk(dialog);
        EXPECT_EQ(prompt.warned.back(), "设备名称: 重复");
    }
    // Back to idle before the next dialog is built; otherwise A would not be among the ports it
    // offers and could not be preselected by name.
    list.FindPort(a)->_nState = acquisition::kStateIdle;

    CManEquipDlg dialog(0, "A", &record, db, list);
    EXPECT_EQ(Control<QComboBox>(dialog, IDC_PORT_LIST)->currentText(), "A");
    // One above the highest address, 247. The refusal leaves the dialog open for the corrected 5.
    Control<QLineEdit>(dialog, IDC_ADDRESS)->setText("248");
    ClickOk(dialog);
    EXPECT_EQ(prompt.warned.back(), app_text::LoadString(IDS_ADDRESS_RANGE));
    Control<QLineEdit>(dialog, IDC_ADDRESS)->setText("5");
    Control<QComboBox>(dialog, IDC_STATUS)->setCurrentIndex(1);
    ClickOk(dialog);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(record.portId, a);
    EXPECT_EQ(record.addr, 5);
    EXPECT_EQ(record.status, 1);
    EXPECT_EQ(record.readInt, 2);
}

// The address check covers one port and leaves out the instrument being modified. Five
// combinations of port, address and device id are tried against two instruments that both already
// hold address 5 on port A.
TEST_F(DialogsTest, DeviceDialogRefusesASecondInstrumentAtAnAddressOfItsPort) {
    const int32_t a = AddTwoPorts().first;
    device_db::EquipRecord first{.name = "锅炉 '1'", .portId = a, .addr = 5};
    first.id = db.InsertEquip(first);
    ASSERT_GT(first.id, 0);
    // Written straight into the database, since the dialog would refuse this second holder of
    // address 5. Its status of 1 marks it disabled, and it still counts as a holder: the refusal
    // for the modified instrument names it.
    device_db::EquipRecord later{.name = "锅炉 2", .portId = a, .addr = 5, .status = 1};
    ASSERT_GT(db.InsertEquip(later), 0);
    const std::string refusal = "本模块的仪表“锅炉 '1'”已使用设备地址 5，同一模块上的两台仪表不能使用同一地址！";

    struct Case {
        const char* what;
        int deviceId;
        std::string port;
        std::string name;
        const char* address;
        bool accepted;
    };
    const Case cases[] = {
        {"a new instrument at a taken address, the first holder named", 0, "A", "锅炉 3", "5", false},
        {"the same address on another port", 0, "B", "锅炉 3", "5", true},
        {"another address on the port", 0, "A", "锅炉 3", "6", true},
        {"a modified instrument keeps its own address (the other holder is named)", first.id, "A", "锅炉 '1'", "5",
         false},
        {"a modified instrument moved onto a free address", first.id, "A", "锅炉 '1'", "7", true},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that one warning, or none, can be told from those of the cases
        // before.
        prompt.warned.clear();
        // A modified instrument starts from a fresh copy of its stored record, a new one from a
        // name alone. The copy also keeps what one accepted dialog writes into its record out of
        // the next case.
        device_db::EquipRecord record = c.deviceId > 0 ? first : device_db::EquipRecord{.name = c.name};
        CManEquipDlg dialog(c.deviceId, c.port, &record, db, list);
        Control<QLineEdit>(dialog, IDC_ADDRESS)->setText(c.address);
        ClickOk(dialog);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.what;
        if (!c.accepted) {
            ASSERT_EQ(prompt.warned.size(), 1u) << c.what;
            // A new instrument meets both holders and is told of the first. For the modified one,
            // its own row is left out of the search, so the other holder, "锅炉 2", is the one
            // named.
            const std::string expected =
                c.deviceId > 0 ? "本模块的仪表“锅炉 2”已使用设备地址 5，同一模块上的两台仪表不能使用同一地址！"
                               : refusal;
            EXPECT_EQ(prompt.warned.back(), expected) << c.what;
        } else {
            EXPECT_TRUE(prompt.warned.empty()) << c.what;
        }
    }
}

// A port's and an instrument's files are saved in folders of their names: a
// name longer than a folder name may be (255 bytes; 85 Chinese characters
// fit, 86 do not) is refused with its size and the limit.
TEST_F(DialogsTest, BothDialogsRefuseANameTooLongForAFolderWithTheLimit) {
    device_db::PortRecord port{.id = 0, .name = "A", .param = {}};
    port.id = db.InsertPort(port);
    std::vector<acquisition::SkippedRow> skipped;
    acquisition::LoadPort(list, host, {.port = port, .equips = {}}, skipped);
    std::string fits;
    // The character takes 3 bytes in UTF-8, so 85 of them make 255 bytes, exactly the limit. The
    // one added below brings the name to 258, the number the refusal has to show.
    for (int i = 0; i < 85; ++i) fits += "锅";
    const std::string tooLong = fits + "炉";
    // OK refuses the long name with its size and the limit, then takes the
    // one that fits.
    const auto refusedThenTaken = [&](QDialog& dialog, int nameControl, const std::string& label) {
        ClickOk(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(prompt.warned.back(), label + " 作为文件夹名有258字节，超过了文件系统允许的255字节，请缩短。");
        Control<QLineEdit>(dialog, nameControl)->setText(QString::fromStdString(fits));
        ClickOk(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    };

    device_db::PortRecord portRecord{.id = 0, .name = tooLong, .param = {}};
    // The rate, TCP port and serial name are filled in so that the rest of the record is
    // acceptable and the name is the one thing OK can object to.
    portRecord.param.Baudrate = 9600;
    portRecord.param.TCPPort = 502;
    std::snprintf(portRecord.param.COM, sizeof portRecord.param.COM, "COM2");
    CManModuleDlg portDialog(0, portRecord, db);
    refusedThenTaken(portDialog, IDC_PORT_NAME, "名        称:");
    EXPECT_EQ(portRecord.name, fits);

    device_db::EquipRecord record{.name = tooLong};
    // Port A was loaded into the list above so that it can be preselected here; without a port, OK
    // would ask for one instead of judging the name.
    CManEquipDlg deviceDialog(0, "A", &record, db, list);
    refusedThenTaken(deviceDialog, IDC_DEVICE_NAME, "设备名称:");
    EXPECT_EQ(record.name, fits);
}

}  // namespace

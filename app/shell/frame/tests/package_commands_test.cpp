// The device list's package commands through the main window: the file
// dialog offscreen (its title, filter, first folder, a screenshot), the product
// folder packed and imported again into a changed set-up, and a refused
// package that changes nothing and says why.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <optional>

#include "acquisition/device_db/device_database.h"
#include "platform/fixed_field.h"
#include "qt_test_support.h"
#include "recording_prompt.h"
#include "settings/app_folders.h"
#include "settings/config_settings.h"
#include "shell/frame/core/command_ids.h"
#include "shell/frame/core/package_commands.h"
#include "shell/frame/main_frame.h"
#include "temp_folder.h"

namespace frame_test {
namespace {

namespace fs = std::filesystem;
using namespace frame;

// Each test starts with an empty application data folder, a newly created device database and a
// visible main window. A test sets `chosen_`, triggers a command, and then reads what the file
// dialog showed, what the prompt recorded and which device list the window handed on.
class PackageCommandsTest : public QtTest {
protected:
    // The folder is removed before the database is created, so no CFG file left by an earlier test
    // is there to be found. The checks are EXPECT because a fatal gtest assertion returns from the
    // function, which a constructor does not allow.
    PackageCommandsTest() : database_(GetDeviceDatabasePath()) {
        fs::remove_all(GetAppDataPath());
        GetAppDataFolder();
        EXPECT_TRUE(database_.CreateDeviceDatabase()) << database_.ErrorText();
        frame_ = std::make_unique<CMainFrame>(true, [](const std::string&) { return false; });
        frame_->resize(1024, 700);
        frame_->show();
        frame_->SetDeviceListSink([this](const device_db::DeviceList& list) { applied_ = list; });
        frame_->SetPackageDialogHook([this](QFileDialog& dialog) { Answer(dialog); });
    }

    // The dialog is answered with `chosen_` once it shows (or cancelled when
    // that is empty); what it showed is kept.
    void Answer(QFileDialog& dialog) {
        // Qt's own widget dialog is asked for before it shows, because grab() and selectFile()
        // have to work on widgets here, not on a dialog of the platform.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // The zero timer fires only once an event loop runs, which is after this hook has
        // returned. The dialog is also the timer's context object, so the call is dropped if the
        // dialog is destroyed first and the captured reference is not used after that.
        QTimer::singleShot(0, &dialog, [this, &dialog] {
            shownFilter_ = dialog.nameFilters().join(";;").toStdString();
            shownFolder_ = dialog.directory().absolutePath().toStdString();
            // Read before the screenshot is saved, because it picks the file name; otherwise an
            // import could overwrite the picture of an export.
            shownSave_ = dialog.acceptMode() == QFileDialog::AcceptSave;
            shownTitle_ = dialog.windowTitle().toStdString();
            const std::string artifacts = TAVERIC_TEST_ARTIFACT_DIR;
            fs::create_directories(artifacts);
            dialog.grab().save(
                QString::fromStdString(artifacts + (shownSave_ ? "/package_export.png" : "/package_import.png")));
            if (chosen_.empty()) {
                dialog.reject();
                return;
            }
            dialog.selectFile(QString::fromStdString(chosen_));
            // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so
            // the file dialog's own override still runs.
            static_cast<QDialog&>(dialog).accept();  // as the dialog's own button does
        });
    }

    // Returns the new port's id; 0 means that the insert failed. Failures are recorded with
    // EXPECT, since ASSERT cannot be used in a function that returns a value.
    int32_t AddPort(const std::string& name) {
        device_db::PortRecord port;
        port.name = name;
        port.param.Type = 1;
        EXPECT_TRUE(platform::CopyToFixedField(port.param.StrIP, "127.0.0.1"));
        port.param.TCPPort = 1502;
        const int32_t id = database_.InsertPort(port);
        EXPECT_NE(id, 0) << database_.ErrorText();
        return id;
    }

    std::vector<std::string> PortNames() {
        std::vector<std::string> names;
        const auto ports = database_.ListPorts();
        EXPECT_TRUE(ports.has_value()) << database_.ErrorText();
        // A failed query loops over an empty list instead of reading an empty optional, so the
        // caller gets no names along with the failure recorded above.
        for (const auto& [id, name] : ports.value_or(decltype(ports)::value_type{})) names.push_back(name);
        return names;
    }

    std::string Package(const std::string& name) const { return files_.path() + "/" + name; }

    // Declared before the window, so it is installed before the window is built and put back only
    // after the window is gone.
    text_test::RecordingPrompt prompt_;
    device_db::CDeviceDatabase database_;
    std::unique_ptr<CMainFrame> frame_;
    // Stays without a value until the window hands on a list, which tells "not loaded again" from
    // "loaded and empty".
    std::optional<device_db::DeviceList> applied_;
    std::string chosen_;
    std::string shownFilter_, shownFolder_, shownTitle_;
    bool shownSave_ = false;
    testing_support::TempFolder files_;
};

TEST_F(PackageCommandsTest, ExportedSetUpComesBackInPlaceOfAChangedOne) {
    // Quotes and non-ASCII characters in the name would expose wrong quoting or a lost encoding
    // when the name is compared after the import.
    const int32_t first = AddPort("车间 'A'");
    device_db::EquipRecord equip;
    equip.name = "记录仪 1";
    equip.portId = first;
    ASSERT_NE(database_.InsertEquip(equip), 0) << database_.ErrorText();
    const std::string config = GetAppDataPath() + "/CFG" + std::to_string(first) + "-1.HNA";
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the export reads it.
    std::ofstream(config) << "saved configuration";

    chosen_ = Package("setup");
    ASSERT_TRUE(frame_->Action(kCmdExportConfig)->isEnabled());
    frame_->Action(kCmdExportConfig)->trigger();
    EXPECT_TRUE(shownSave_);
    EXPECT_EQ(shownTitle_, "导出配置") << "the command's own title, not the toolkit's";
    EXPECT_EQ(shownFilter_, "配置文件(*.ZPK)");
    EXPECT_EQ(shownFolder_ + "/", GetAccessPath()) << "[System] AccessPath without its last '/'";
    const std::string written = Package("setup.ZPK");
    ASSERT_TRUE(fs::exists(written)) << "the default extension is added";
    EXPECT_TRUE(prompt_.warned.empty());

    // The set-up now differs in three ways: the old port is gone, another is there, and the saved
    // configuration is missing. An import that did nothing or only merged would fail the checks
    // below.
    ASSERT_TRUE(database_.DeletePort(first));
    AddPort("另一个端口");
    fs::remove(config);

    chosen_ = written;
    ASSERT_TRUE(frame_->Action(kCmdImportConfig)->isEnabled());
    frame_->Action(kCmdImportConfig)->trigger();
    EXPECT_FALSE(shownSave_);
    EXPECT_EQ(shownTitle_, "导入配置");
    // The whole list is compared, so this also shows that the earlier export informed the user of
    // nothing.
    EXPECT_EQ(prompt_.said, std::vector<std::string>{"配置包已导入。"});
    EXPECT_EQ(PortNames(), std::vector<std::string>{"车间 'A'"});
    EXPECT_TRUE(fs::exists(config));
    ASSERT_TRUE(applied_.has_value()) << "the device list is loaded again";
    ASSERT_EQ(applied_->ports.size(), 1u);
    // The id has to survive as well as the name: the instrument refers to its port by id, and the
    // CFG file name contains it.
    EXPECT_EQ(applied_->ports[0].port.id, first);
    ASSERT_EQ(applied_->ports[0].equips.size(), 1u);
    EXPECT_EQ(applied_->ports[0].equips[0].name, "记录仪 1");
}

TEST_F(PackageCommandsTest, RefusedPackageChangesNothingAndSaysWhy) {
    AddPort("端口 1");
    const std::string bad = Package("bad.ZPK");
    std::ofstream(bad, std::ios::binary) << "QZCFGPKX and not much else";
    chosen_ = bad;
    frame_->Action(kCmdImportConfig)->trigger();
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(prompt_.warned.size(), 1u);
    EXPECT_EQ(prompt_.warned[0], "配置包未导入，当前配置保持不变。原因：该文件不是配置包。");
    EXPECT_TRUE(prompt_.said.empty());
    EXPECT_FALSE(applied_.has_value());
    EXPECT_EQ(PortNames(), std::vector<std::string>{"端口 1"});
}

TEST_F(PackageCommandsTest, CancelledDialogsDoNothing) {
    AddPort("端口 1");
    chosen_.clear();
    frame_->Action(kCmdExportConfig)->trigger();
    frame_->Action(kCmdImportConfig)->trigger();
    EXPECT_TRUE(prompt_.said.empty());
    EXPECT_TRUE(prompt_.warned.empty());
    EXPECT_FALSE(applied_.has_value());
    // The folder held nothing before, so an export that wrote a package despite the cancel would
    // show here.
    EXPECT_TRUE(fs::is_empty(files_.path()));
}

TEST_F(PackageCommandsTest, ExportIntoAMissingFolderIsReported) {
    // Called directly, without the dialog, so the path reaches the export unchanged.
    EXPECT_FALSE(ExportConfigPackageTo(Package("no such folder/setup.ZPK")));
    ASSERT_EQ(prompt_.warned.size(), 1u);
    // rfind from position 0 can match only at the start, so this checks the prefix and leaves the
    // reason after the colon open.
    EXPECT_EQ(prompt_.warned[0].rfind("配置包未能导出：", 0), 0u) << prompt_.warned[0];
}

}  // namespace
}  // namespace frame_test

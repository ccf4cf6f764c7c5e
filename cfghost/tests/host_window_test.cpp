// The host's window without an instrument: the link chosen in it is remembered
// in the host's settings file (and the command line still goes over it), the
// file dialogs start where the main program's do, and its texts follow the
// language of the loaded plug-in build, and a failure shows as a warning and
// stays on the status line with the gist of its reason, however long.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <filesystem>

#include "host_test_support.h"
#include "link_panel.h"
#include "platform/profile.h"
#include "status_label.h"
#include "temp_folder.h"

namespace cfghost {
namespace {

using cfghost_testing::PluginPath;

class HostWindowTest : public cfghost_testing::HostTest<> {
protected:
};

template <class Widget>
Widget* Control(HostWindow& host, const char* name) {
    return host.Panel()->findChild<Widget*>(name);
}

TEST_F(HostWindowTest, TheLinkChosenInTheWindowIsRememberedUnderTheCommandLine) {
    {
        HostOptions options;
        options.plugin = PluginPath("en");
        HostWindow host(options);
        Control<QComboBox>(host, "transport")->setCurrentIndex(1);
        Control<QLineEdit>(host, "host")->setText("recorder-7.plant");
        Control<QSpinBox>(host, "tcpPort")->setValue(1502);
        Control<QSpinBox>(host, "address")->setValue(5);
        Control<QLineEdit>(host, "version")->setText("1155");
        EXPECT_FALSE(Control<QComboBox>(host, "port")->isEnabled()) << "no serial port for Modbus TCP";
        EXPECT_TRUE(host.close());
    }
    const std::string file = HostSettingsFile();
    EXPECT_EQ(platform::ProfileReadString(file, "Link", "Host", ""), "recorder-7.plant");

    HostWindow remembered(HostOptions{});
    const LinkChoice link = remembered.Panel()->Link();
    EXPECT_TRUE(link.tcp);
    EXPECT_EQ(link.host, "recorder-7.plant");
    EXPECT_EQ(link.tcpPort, 1502);
    EXPECT_EQ(link.address, 5);

    HostOptions options;
    options.address = 9;
    options.port = "/dev/ttyUSB1";
    HostWindow overridden(options);
    EXPECT_FALSE(overridden.Panel()->Link().tcp);
    EXPECT_EQ(overridden.Panel()->Link().port, "/dev/ttyUSB1");
    EXPECT_EQ(overridden.Panel()->Link().address, 9);
    EXPECT_EQ(overridden.Panel()->Link().host, "recorder-7.plant");
}

// The folder a file dialog the action opens starts in; the dialog then
// takes `chosen` (a file's path) or, when it is empty, is cancelled.
std::string DialogStart(QAction* action, const std::string& chosen = {}) {
    std::string start;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        start = dialog->directory().absolutePath().toStdString();
        if (chosen.empty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(QString::fromStdString(chosen));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    action->trigger();
    return start;
}

// As the main program's dialogs do: the user's data folder at first, then the
// folder of the last file chosen, in this run and the next, while it exists.
TEST_F(HostWindowTest, TheFileDialogsStartInTheDataFolderThenInTheLastFolderUsed) {
    HostOptions options;
    options.plugin = cfghost_testing::PluginFile("T6BS776_en");
    const std::string data = platform::JoinPath(platform::ApplicationDataFolder(), "QVX/Data");
    std::filesystem::remove_all(data);
    testing_support::TempFolder folder;
    const std::string plant = folder.path() + "/plant";
    std::filesystem::create_directories(plant);
    {
        HostWindow host(options);
        ASSERT_TRUE(host.NewConfiguration());
        EXPECT_EQ(DialogStart(host.SaveAction(), plant + "/boiler.t6bs776"), data);
        EXPECT_TRUE(std::filesystem::is_directory(data)) << "made for the dialog";
        EXPECT_TRUE(std::filesystem::exists(plant + "/boiler.t6bs776"));
        EXPECT_EQ(DialogStart(host.OpenAction()), plant);
    }
    HostWindow next(options);
    ASSERT_TRUE(next.NewConfiguration());
    EXPECT_EQ(DialogStart(next.SaveAction()), plant) << "remembered in " << HostSettingsFile();
    std::filesystem::remove_all(plant);
    EXPECT_EQ(DialogStart(next.OpenAction()), data) << "a folder gone is not offered";
    EXPECT_TRUE(messages.informed.empty()) << messages.First();
}

// The standard buttons of the toolkit's dialogs (a plug-in's message box, a file dialog).
QString ToolkitButton(QMessageBox::StandardButton button) {
    QMessageBox box;
    box.setStandardButtons(button);
    return box.button(button)->text();
}

TEST_F(HostWindowTest, TheHostSpeaksTheLanguageOfThePluginBuild) {
    HostOptions options;
    options.plugin = PluginPath("cn");
    HostWindow host(options);
    EXPECT_EQ(ToolkitButton(QMessageBox::Ok), "确定");
    EXPECT_EQ(ToolkitButton(QMessageBox::Cancel), "取消");
    EXPECT_EQ(host.UploadAction()->text(), "上传");
    EXPECT_EQ(host.CancelButton()->text(), "取消");
    EXPECT_EQ(host.Panel()->title(), "通讯连接");
    EXPECT_EQ(host.windowTitle(), "cfghost - K04T77x");
    EXPECT_EQ(host.findChild<QToolBar*>()->windowTitle(), "组态");
    ASSERT_TRUE(host.LoadPlugin(PluginPath("en")));
    EXPECT_EQ(host.UploadAction()->text(), "Upload");
    EXPECT_EQ(host.findChild<QToolBar*>()->windowTitle(), "Configuration");
    EXPECT_EQ(host.Panel()->title(), "Link");
    EXPECT_EQ(ToolkitButton(QMessageBox::Ok), "OK");
    EXPECT_TRUE(messages.informed.empty()) << messages.First();
}

using ScriptFn = void (*)(int, const char*);

// How the transfers of the scripted plug-in at `path`, which the host has
// loaded, end next; nullptr when it is not loaded.
ScriptFn ScriptOf(const std::string& path) {
    void* plugin = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (plugin == nullptr) return nullptr;
    const auto script = reinterpret_cast<ScriptFn>(dlsym(plugin, "ScriptTransfers"));
    dlclose(plugin);  // the host still holds it
    return script;
}

// The scripted plug-in in a language build: a copy named as that build's.
std::string ScriptedBuild(const testing_support::TempFolder& folder, const char* build) {
    const std::string path = folder.path() + "/XX001_" + build + ".so";
    std::filesystem::copy_file(SCRIPTED_PLUGIN, path, std::filesystem::copy_options::overwrite_existing);
    return path;
}

// Each end of a transfer short of done is a warning, whatever the plug-in
// adds; a hint at what to do first is information.
TEST_F(HostWindowTest, AFailureOrRefusalIsAWarning) {
    cfghost_testing::SimulatedInstrument instrument(true);  // a link that opens; the plug-in never uses it
    HostOptions options = instrument.Options("en");
    options.plugin = SCRIPTED_PLUGIN;
    HostWindow host(options);
    const ScriptFn script = ScriptOf(SCRIPTED_PLUGIN);
    ASSERT_NE(script, nullptr) << "the host holds the plug-in";

    ASSERT_FALSE(host.StartDownload());
    EXPECT_EQ(messages.First(), "There is no configuration to download.");
    EXPECT_EQ(messages.lastIcon, QMessageBox::Information);

    const struct {
        bool upload;
        int result;
        const char* message;
        const char* shown;  // nullptr: no box
    } kCases[] = {
        {true, cfg::kTransferDone, "", nullptr},
        {true, cfg::kTransferFailed, "", "Upload failed: no valid answer or bad data"},
        {true, cfg::kTransferRefused, "", "Upload refused"},
        {true, cfg::kTransferCancelled, "", "Upload cancelled"},
        {false, cfg::kTransferDone, "", nullptr},
        {false, cfg::kTransferFailed, "", "Download failed: no valid answer"},
        {false, cfg::kTransferFailed, "frame 3 unanswered", "Download failed"},
        {false, cfg::kTransferRefused, "", "Download refused"},
        {false, cfg::kTransferCancelled, "channel 2 has no range", "Download refused by the plug-in's check"},
        {false, 7, "", "The transfer ended with an unknown result"},
    };
    ASSERT_TRUE(host.NewConfiguration());
    for (const auto& c : kCases) {
        messages.informed.clear();
        messages.lastIcon = QMessageBox::NoIcon;
        script(c.result, c.message);
        ASSERT_TRUE(cfghost_testing::RunTransfer(host, c.upload)) << c.result;
        if (c.shown == nullptr) {
            EXPECT_TRUE(messages.informed.empty()) << messages.First();
            continue;
        }
        ASSERT_EQ(messages.informed.size(), 1u) << c.shown;
        EXPECT_EQ(messages.First().rfind(c.shown, 0), 0u) << messages.First();
        EXPECT_EQ(messages.lastIcon, QMessageBox::Warning) << messages.First();
    }
}

// Once the box of a transfer that did not end as done is closed, the status
// line still says the result and the gist of why (the first line of the
// plug-in's reason), in the build's language; its tooltip is the whole box.
TEST_F(HostWindowTest, TheStatusLineKeepsTheGistOfWhyATransferFailed) {
    cfghost_testing::SimulatedInstrument instrument(true);  // a link that opens; the plug-in never uses it
    testing_support::TempFolder folder;
    HostWindow host(instrument.Options("en"));
    const struct {
        const char* build;
        bool upload;
        int result;
        const char* reason;  // the plug-in's
        const char* status;
    } kCases[] = {
        {"en", true, cfg::kTransferFailed,
         "Registers 0 to 83 could not be read: the instrument did not answer in time.",
         "Upload failed. Registers 0 to 83 could not be read: the instrument did not answer in time."},
        {"cn", true, cfg::kTransferFailed, "无法读取寄存器 0 至 83：仪表未及时应答。",
         "上传失败。无法读取寄存器 0 至 83：仪表未及时应答。"},
        {"en", false, cfg::kTransferFailed,
         "The instrument did not confirm the commit word 0x5AA6.\nRegister 50200 could not be written.",
         "Download failed. The instrument did not confirm the commit word 0x5AA6."},
        {"cn", false, cfg::kTransferFailed, "仪表未确认提交字 0x5AA6。\n无法写入寄存器 50200。",
         "下载失败。仪表未确认提交字 0x5AA6。"},
        {"en", true, cfg::kTransferRefused, "In file mode the configuration goes to a file.",
         "Upload refused. In file mode the configuration goes to a file."},
        {"cn", false, cfg::kTransferRefused, "仪表拒绝了组分。", "下载被拒绝。仪表拒绝了组分。"},
        {"en", false, cfg::kTransferCancelled, "Channel 2 has no range.",
         "Download refused by the plug-in's check. Channel 2 has no range."},
        {"cn", false, cfg::kTransferCancelled, "通道 2 没有量程。", "下载被插件的检查拒绝。通道 2 没有量程。"},
        // Without the plug-in's word, the host's guess at the cause.
        {"en", true, cfg::kTransferFailed, "", "Upload failed: no valid answer or bad data"},
        {"cn", false, cfg::kTransferFailed, "", "下载失败：无正确应答"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.status);
        const std::string plugin = ScriptedBuild(folder, c.build);
        ASSERT_TRUE(host.LoadPlugin(plugin)) << messages.First();
        const ScriptFn script = ScriptOf(plugin);
        ASSERT_NE(script, nullptr);
        ASSERT_TRUE(host.NewConfiguration()) << messages.First();
        messages.informed.clear();
        script(c.result, c.reason);
        ASSERT_TRUE(cfghost_testing::RunTransfer(host, c.upload));
        ASSERT_EQ(messages.informed.size(), 1u);
        EXPECT_EQ(host.StatusLine()->text().toStdString(), c.status);
        EXPECT_EQ(host.StatusLine()->toolTip().toStdString(), messages.First());
        EXPECT_NE(messages.First().find(c.reason), std::string::npos) << messages.First();
    }
}

// A reason far longer than the window is wide leaves the window as it was:
// its size, and the places of the progress bar and Cancel; the status line
// is cut short with an ellipsis, and holds the whole line for its tooltip.
TEST_F(HostWindowTest, ALongReasonLeavesTheWindowAsItWas) {
    cfghost_testing::SimulatedInstrument instrument(true);  // a link that opens; the plug-in never uses it
    testing_support::TempFolder folder;
    HostWindow host(instrument.Options("en"));
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    const struct {
        const char* build;
        const char* sentence;  // of the reason, said many times over
    } kCases[] = {
        {"en",
         "The instrument's configuration at byte 38212 could not be read: the instrument did not answer in time. "},
        {"cn", "无法读取仪表组态第 38212 字节处的数据：仪表未及时应答。"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.build);
        const std::string plugin = ScriptedBuild(folder, c.build);
        ASSERT_TRUE(host.LoadPlugin(plugin)) << messages.First();
        ASSERT_TRUE(host.NewConfiguration()) << messages.First();
        QApplication::processEvents();
        const QSize size = host.size();
        const int narrowest = host.minimumSizeHint().width();
        const QRect bar = host.ProgressBar()->geometry();
        const QRect cancel = host.CancelButton()->geometry();
        std::string reason;
        for (int i = 0; i < 20; ++i) reason += c.sentence;
        ScriptOf(plugin)(cfg::kTransferFailed, reason.c_str());
        ASSERT_TRUE(cfghost_testing::RunTransfer(host, true));
        QApplication::processEvents();
        EXPECT_EQ(host.size(), size);
        EXPECT_EQ(host.minimumSizeHint().width(), narrowest);
        EXPECT_EQ(host.ProgressBar()->geometry(), bar);
        EXPECT_EQ(host.CancelButton()->geometry(), cancel);
        StatusLabel* status = host.StatusLine();
        EXPECT_NE(status->text().indexOf(QString::fromStdString(reason).trimmed()), -1) << "the whole line is kept";
        const QString shown = status->Shown();
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        EXPECT_TRUE(status->text().startsWith(shown.chopped(1))) << shown.toStdString();
        EXPECT_LE(status->fontMetrics().horizontalAdvance(shown), status->contentsRect().width());
        EXPECT_NE(status->toolTip().indexOf(QString::fromStdString(reason)), -1);
        EXPECT_FALSE(status->grab().isNull());
    }
}

}  // namespace
}  // namespace cfghost

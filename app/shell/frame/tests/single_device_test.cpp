// Single-device mode as the user meets it: the real-time, upload and clock
// commands of the running program ask for the link in the communication
// settings dialog first, build port 1 and instrument 1 from what was
// confirmed, and reach a simulated Y8BS574 on 127.0.0.1 through the real
// family analyzer; Cancel ends a command before anything is built or sent.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "acquisition/acquisition_control.h"
#include "acquisition/data_folders.h"
#include "acquisition/device_db/device_database.h"
#include "acquisition/instrument.h"
#include "acquisition/port.h"
#include "devices/core/device_texts.h"
#include "devices/pane/device_list_item.h"
#include "devices/pane/device_list_pane.h"
#include "devices/upload/device_tool_texts.h"
#include "devices/upload/upload_dialog.h"
#include "family_bench.h"
#include "link_traffic.h"
#include "modbus_r.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "qt_test_support.h"
#include "recording_prompt.h"
#include "settings/app_folders.h"
#include "settings/config_settings.h"
#include "settings/settings_files.h"
#include "settings/soft_info.h"
#include "shell/frame/acquisition_shell.h"
#include "shell/frame/core/command_ids.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/quit_on_signals.h"
#include "shell/frame/taveric_app.h"
#include "sim/line.h"
#include "sim_link.h"
#include "step_gate.h"
#include "temp_folder.h"
#include "text/common_texts.h"
#include "text/date_time_text.h"
#include "text/resource_texts.h"
#include "text/text_hooks.h"
#include "unused_port.h"

namespace frame_test {
namespace {

namespace fs = std::filesystem;

// Holds every thread that sends a frame on a link at a gate the test opens.
// Installed before a connect begins, it holds the connect thread at its first
// request, a point that thread certainly reaches and where it still runs; a
// reply it reads is no such point, since a request whose waits a stop ended
// may end without one.
class HeldAtSend final : public wirelink::TrafficObserver {
public:
    void OnFrame(const wirelink::TrafficFrame& frame) override {
        if (frame.direction == wirelink::TrafficDirection::kSent) gate.Pass();
    }
    testing_support::StepGate gate;
};

// Sees a window of the given object name shown, however briefly, and hidden.
class ShowWatch final : public QObject {
public:
    ShowWatch(QString name, std::function<void()> onShown, std::function<void()> onHidden = nullptr)
        : name_(std::move(name)), onShown_(std::move(onShown)), onHidden_(std::move(onHidden)) {
        qApp->installEventFilter(this);
    }
    ~ShowWatch() override { qApp->removeEventFilter(this); }
    bool Shown() const { return shown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType() || watched->objectName() != name_) return false;
        if (event->type() == QEvent::Show && !shown_) {
            shown_ = true;
            onShown_();
        } else if (event->type() == QEvent::Hide && shown_ && onHidden_) {
            onHidden_();
        }
        return false;
    }

private:
    QString name_;
    std::function<void()> onShown_;
    std::function<void()> onHidden_;
    bool shown_ = false;
};
using acquisition::kSinglePortId;

template <class T>
T* Control(QWidget& dialog, int id) {
    T* control = dialog.findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// Runs `answer` on the dialog named `id` once it is shown (inside its own
// modal loop).
void WhenShown(int id, std::function<void(QDialog&)> answer) {
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, id, answer = std::move(answer)] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(widget);
            if (dialog == nullptr || !dialog->isVisible() || dialog->objectName() != QString::number(id)) continue;
            poll->stop();
            poll->deleteLater();
            answer(*dialog);
            return;
        }
    });
    poll->start();
}

// The program with the real family analyzers and modules installed once for
// a suite, in a fixed time zone.
class WithFamilies : public QtTest {
protected:
    static void SetUpTestSuite() {
        QtTest::SetUpTestSuite();
        plotparse_test::UseFixedTimeZone();
        families = new plotparse_test::InstalledFamilies;
    }
    static void TearDownTestSuite() {
        delete families;
        families = nullptr;
        QtTest::TearDownTestSuite();
    }

    static plotparse_test::InstalledFamilies* families;
};
plotparse_test::InstalledFamilies* WithFamilies::families = nullptr;

class SingleDevice : public WithFamilies {
protected:
    void SetUp() override {
        fs::permissions(runtime.path(), fs::perms::owner_all, fs::perm_options::replace);
        setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
        ASSERT_EQ(app.Start({}), frame::StartResult::Running);
        ASSERT_FALSE(app.MultiDevice());
    }

    const acquisition::CModuleList& Ports() { return app.Acquisition()->Control().Ports(); }

    // The settings as a user types them for the simulator: Ethernet, its
    // address and port (or `tcpPort`), device address `address`, records
    // every second.
    void FillForSimulator(QDialog& dialog, int address, bool linkOnly, int tcpPort) {
        Control<QRadioButton>(dialog, devices::IDC_ETHERNET)->click();
        Control<QRadioButton>(dialog, devices::IDC_BY_IP)->click();
        Control<QLineEdit>(dialog, devices::IDC_IP)->setText("127.0.0.1");
        Control<QLineEdit>(dialog, devices::IDC_TCP_PORT)
            ->setText(QString::number(tcpPort != 0 ? tcpPort : testing_support::LinkParamFor(line.server()).TCPPort));
        Control<QLineEdit>(dialog, devices::IDC_ADDRESS)->setText(QString::number(address));
        if (!linkOnly) Control<QComboBox>(dialog, devices::IDC_INTERVAL)->setCurrentIndex(0);
    }

    // Answers the communication settings dialog of the next command.
    void AnswerSettings(int address, bool linkOnly, bool ok, int tcpPort = 0) {
        WhenShown(devices::IDD_COMM_SETTINGS, [this, address, linkOnly, ok, tcpPort](QDialog& dialog) {
            answeredSettings = true;
            EXPECT_EQ(Control<QComboBox>(dialog, devices::IDC_BREAK)->isEnabled(), !linkOnly);
            if (!ok) {
                Control<QPushButton>(dialog, app_text::IDCANCEL_BUTTON)->click();
                return;
            }
            FillForSimulator(dialog, address, linkOnly, tcpPort);
            Control<QPushButton>(dialog, app_text::IDOK_BUTTON)->click();
            EXPECT_FALSE(dialog.isVisible()) << "OK took the values";
        });
    }

    testing_support::TempFolder runtime{"taveric-runtime"};
    sim::Line line{sim::Line::Transport::kTcp, {{"Y8BS574", 1}}};
    text_test::RecordingPrompt prompt;
    frame::CTavericApp app;
    bool answeredSettings = false;
};

TEST_F(SingleDevice, RealTimeAcquiresWhatTheSettingsDialogConfirmed) {
    AnswerSettings(1, false, true);
    app.MainFrame()->Action(frame::kCmdRealTime)->trigger();
    ASSERT_TRUE(answeredSettings);
    const acquisition::CQZModule* port = Ports().FindPort(kSinglePortId);
    ASSERT_NE(port, nullptr) << (prompt.warned.empty() ? "" : prompt.warned.back());
    EXPECT_EQ(port->Name(), "#Module1");
    EXPECT_EQ(port->Param().Type, 1);
    EXPECT_EQ(port->Param().TCPPort, testing_support::LinkParamFor(line.server()).TCPPort);
    const acquisition::CQZEquip* instrument = port->FindDevice(acquisition::kSingleInstrumentId);
    ASSERT_NE(instrument, nullptr);
    EXPECT_EQ(instrument->Name(), "#EQUIP1");
    EXPECT_EQ(instrument->RecordInterval(), 1);
    ASSERT_TRUE(WaitFor([&] { return port->State() == acquisition::kStateAcquiring; }, 20000));
    // OK keeps what was typed as the defaults of the next start.
    CModbusR::_tagCommParam stored{};
    CModbusR::GetCommParam(&stored);
    EXPECT_EQ(stored.Type, 1);
    EXPECT_STREQ(stored.StrIP, "127.0.0.1");
    EXPECT_EQ(LoadEquipParam().ReadInt, 1);
    EXPECT_TRUE(prompt.warned.empty());

    app.Acquisition()->Control().StopSingle(0);
    EXPECT_EQ(Ports().ChildCount(), 0u);
}

TEST_F(SingleDevice, AnInstrumentThatIsNotIdentifiedLeavesNoPort) {
    AnswerSettings(9, false, true);
    app.MainFrame()->Action(frame::kCmdRealTime)->trigger();
    ASSERT_TRUE(answeredSettings);
    EXPECT_EQ(Ports().ChildCount(), 0u);
    EXPECT_EQ(prompt.warned, (std::vector<std::string>{"实时通讯失败！请检查设备！"}));
}

TEST_F(SingleDevice, UploadListsTheInstrumentOfTheDialogThenDropsItsPort) {
    AnswerSettings(1, true, true);
    int rows = -1;
    bool choiceShown = true;
    WhenShown(devices::IDD_UPLOAD, [&](QDialog& dialog) {
        auto& upload = static_cast<devices::CComupDlg&>(dialog);
        auto* list = Control<QTreeWidget>(dialog, devices::IDC_FILE_LIST);
        EXPECT_TRUE(WaitFor([&] { return !upload.Busy() && list->topLevelItemCount() > 0; }, 20000));
        rows = list->topLevelItemCount();
        choiceShown = Control<QComboBox>(dialog, devices::IDC_PORT)->isVisible();
        EXPECT_NE(Ports().FindPort(kSinglePortId), nullptr) << "port 1 lives while the dialog is open";
        dialog.reject();
    });
    app.MainFrame()->Action(frame::kCmdUpload)->trigger();
    ASSERT_TRUE(answeredSettings);
    EXPECT_EQ(rows, 1);
    EXPECT_FALSE(choiceShown);
    EXPECT_EQ(Ports().ChildCount(), 0u);
    EXPECT_TRUE(prompt.warned.empty());
}

TEST_F(SingleDevice, ClockSynchronisationSetsTheInstrumentOfTheDialogThenDropsItsPort) {
    AnswerSettings(1, true, true);
    app.MainFrame()->Action(frame::kCmdTimeSync)->trigger();
    ASSERT_TRUE(answeredSettings);
    EXPECT_EQ(prompt.said, (std::vector<std::string>{"时间同步成功！"}));
    EXPECT_EQ(Ports().ChildCount(), 0u);
}

TEST_F(SingleDevice, CancelInTheSettingsDialogEndsEveryCommand) {
    for (const auto& [command, linkOnly] : {std::pair{frame::kCmdRealTime, false}, std::pair{frame::kCmdUpload, true},
                                            std::pair{frame::kCmdTimeSync, true}}) {
        answeredSettings = false;
        AnswerSettings(1, linkOnly, false);
        app.MainFrame()->Action(command)->trigger();
        EXPECT_TRUE(answeredSettings) << command;
        EXPECT_EQ(Ports().ChildCount(), 0u) << command;
    }
    EXPECT_EQ(line.server().RequestsReceived(), 0);
    EXPECT_TRUE(prompt.said.empty());
    EXPECT_TRUE(prompt.warned.empty());
}

// Nobody listens where the settings point: the message says which link did
// not open and the system's reason, after the text of old.
TEST_F(SingleDevice, APortThatDoesNotOpenIsNamedWithTheSystemsReason) {
    const int tcpPort = testing_support::UnusedLoopbackPort();
    AnswerSettings(1, false, true, tcpPort);
    app.MainFrame()->Action(frame::kCmdRealTime)->trigger();
    ASSERT_TRUE(answeredSettings);
    EXPECT_EQ(Ports().ChildCount(), 0u);
    EXPECT_EQ(prompt.warned, (std::vector<std::string>{"实时通讯失败！请检查设备！\nTCP连接失败！ 127.0.0.1:" +
                                                       std::to_string(tcpPort) + "：连接被拒绝"}));
}

// The program in Traditional Chinese (Language.ini names Hantlang): the
// system's reason is Traditional with the rest of the message.
class SingleDeviceInHantlang : public SingleDevice {
protected:
    void SetUp() override {
        testing_support::InstallLibrary(TAVERIC_BIN_DIR "/Language/Hantlang.so",
                                        platform::ProgramFolder() + "Language/Hantlang.so");
        ASSERT_TRUE(
            platform::ProfileWriteString(app_settings::LanguageFilePath(), "LanguageSet", "Language", "Hantlang"));
        SingleDevice::SetUp();
    }
    // The next test of this process starts with the program's own texts.
    void TearDown() override {
        fs::remove(app_settings::LanguageFilePath());
        app_text::UseLanguageResourceTable(nullptr);
        app_text::InstallTextHooks(nullptr, nullptr, nullptr);
    }
};

TEST_F(SingleDeviceInHantlang, APortThatDoesNotOpenIsNamedWithTheSystemsReason) {
    const int tcpPort = testing_support::UnusedLoopbackPort();
    AnswerSettings(1, false, true, tcpPort);
    app.MainFrame()->Action(frame::kCmdRealTime)->trigger();
    ASSERT_TRUE(answeredSettings);
    EXPECT_EQ(prompt.warned, (std::vector<std::string>{"實時通訊失敗！請檢查設備！\nTCP連接失敗！ 127.0.0.1:" +
                                                       std::to_string(tcpPort) + "：連接被拒絕"}));
}

// Multi-device mode in the running program, over a device database with one
// port to the simulator: the real-time command starts nothing until the
// instrument's configuration is read, and says which command reads it; once
// it is read, the command starts acquiring and opens the overall display.
class MultiDevice : public WithFamilies {
protected:
    void SetUp() override {
        fs::permissions(runtime.path(), fs::perms::owner_all, fs::perm_options::replace);
        setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
        WriteMultiMode(1);
        // No configuration saved by an earlier test of this process.
        const fs::path products = fs::path(GetDeviceDatabasePath()).parent_path();
        fs::create_directories(products);
        for (const auto& entry : fs::directory_iterator(products)) {
            if (entry.path().filename().string().starts_with("CFG")) fs::remove(entry.path());
        }
        fs::remove(GetDeviceDatabasePath());
        device_db::CDeviceDatabase database(GetDeviceDatabasePath());
        ASSERT_TRUE(database.CreateDeviceDatabase()) << database.ErrorText();
        device_db::PortRecord port{.name = "一号线", .param = testing_support::LinkParamFor(line.server())};
        port.param.CommSleep = 300;  // a short reply wait for the instrument that falls silent
        portId = database.InsertPort(port);
        ASSERT_NE(portId, 0) << database.ErrorText();
        device_db::EquipRecord equip{.name = "Kiln", .portId = portId, .addr = 1, .readInt = 1, .readFrq = 500};
        ASSERT_NE(database.InsertEquip(equip), 0) << database.ErrorText();
    }
    void TearDown() override {
        app.Exit();
        WriteMultiMode(0);
        fs::remove(GetDeviceDatabasePath());
    }

    testing_support::TempFolder runtime{"taveric-runtime"};
    sim::Line line{sim::Line::Transport::kPty, {{"Y8BS574", 1}}};
    text_test::RecordingPrompt prompt;
    frame::CTavericApp app;
    int32_t portId = 0;
};

TEST_F(MultiDevice, RealTimeSaysHowToReadTheConfigurationThenOpensTheOverallDisplay) {
    ASSERT_EQ(app.Start({}), frame::StartResult::Running);
    ASSERT_TRUE(app.MultiDevice());
    acquisition::CQZModule* port = app.Acquisition()->Control().Ports().FindPort(portId);
    ASSERT_NE(port, nullptr);
    app.MainFrame()->Action(frame::kCmdRealTime)->trigger();
    EXPECT_EQ(prompt.said,
              (std::vector<std::string>{"没有设备开始采集：设备组态尚未读取。\n请在设备列表中右击通讯端口或设备，"
                                        "选择“更新设备组态”读取设备组态。"}));
    EXPECT_EQ(app.MainFrame()->ViewAllFrame(), nullptr);

    // The device list's "更新设备组态" on the port.
    ASSERT_EQ(port->Connect(acquisition::kAllInstruments), 1);
    ASSERT_TRUE(WaitFor([&] { return port->State() == acquisition::kStateConfigured && !port->LinkOpen(); }, 20000));
    app.MainFrame()->Action(frame::kCmdRealTime)->trigger();
    EXPECT_EQ(prompt.said.size(), 1u);
    ASSERT_TRUE(WaitFor([&] { return port->State() == acquisition::kStateAcquiring; }, 20000));
    ASSERT_NE(app.MainFrame()->ViewAllFrame(), nullptr);
    EXPECT_TRUE(app.MainFrame()->ViewAllFrame()->isVisible());
    app.Acquisition()->Control().StopAll(0);
}

// The start in a port's row menu of the device list checks the save folder and
// opens the overall display, as the main menu's start does.
TEST_F(MultiDevice, AStartFromAPortsRowChecksTheSaveFolderAndOpensTheOverallDisplay) {
    ASSERT_EQ(app.Start({}), frame::StartResult::Running);
    acquisition::CQZModule* port = app.Acquisition()->Control().Ports().FindPort(portId);
    ASSERT_NE(port, nullptr);
    ASSERT_EQ(port->Connect(acquisition::kAllInstruments), 1);
    ASSERT_TRUE(WaitFor([&] { return port->State() == acquisition::kStateConfigured && !port->LinkOpen(); }, 20000));
    auto* pane = app.MainFrame()->findChild<devices::CDevListDlg*>();
    ASSERT_NE(pane, nullptr);
    ASSERT_EQ(pane->Items().size(), 1u);

    const std::string config = app_settings::ConfigFilePath();
    std::ofstream(runtime.path() + "/plain") << "not a folder";
    ASSERT_TRUE(platform::ProfileWriteString(config, "SaveParam", "SavePath", runtime.path() + "/plain/saved/"));
    prompt.answers = {app_text::PromptAnswer::Cancel};
    pane->Items()[0]->RunPortCommand(frame::kCmdRealTime);
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_NE(prompt.asked[0].find("路径中有一级不是文件夹"), std::string::npos) << prompt.asked[0];
    EXPECT_EQ(port->State(), acquisition::kStateConfigured) << "Cancel starts nothing";

    ASSERT_TRUE(platform::ProfileWriteString(config, "SaveParam", "SavePath", runtime.path() + "/"));
    pane->Items()[0]->RunPortCommand(frame::kCmdRealTime);
    EXPECT_EQ(prompt.asked.size(), 1u);
    ASSERT_TRUE(WaitFor([&] { return port->State() == acquisition::kStateAcquiring; }, 20000));
    ASSERT_NE(app.MainFrame()->ViewAllFrame(), nullptr);
    EXPECT_TRUE(app.MainFrame()->ViewAllFrame()->isVisible());
    app.Acquisition()->Control().StopAll(0);
    fs::remove(config);
}

// The program ends while the device list's configuration read waits for an
// instrument that does not answer. The end stops the port, which ends the
// waits of the read's request; what the user sees then depends only on
// whether the port's connect thread still runs when the end looks: while it
// runs, a progress window says why the program has not gone yet, and the end
// waits for it; once it has ended there is nothing left to wait for, and no
// window. Either way no thread outlives the end. The connect thread is held at
// its first request until the test lets it go before or after the end looks.
class MultiDeviceEnd : public MultiDevice {
protected:
    void SetUp() override {
        MultiDevice::SetUp();
        ASSERT_EQ(app.Start({}), frame::StartResult::Running);
        port = app.Acquisition()->Control().Ports().FindPort(portId);
        ASSERT_NE(port, nullptr);
        line.server().Inject({.kind = sim::Fault::kSilence, .count = 100});
        CModbusR::SetTrafficObserver(held);
        ASSERT_EQ(port->Connect(acquisition::kAllInstruments), 1);
        ASSERT_TRUE(WaitFor([&] { return held->gate.Holding(); }, 20000));
        ASSERT_TRUE(port->Connecting());
    }
    void TearDown() override {
        // A test that failed early does not hold the end.
        held->gate.Open();
        CModbusR::SetTrafficObserver(nullptr);
        MultiDevice::TearDown();
    }

    std::shared_ptr<HeldAtSend> held = std::make_shared<HeldAtSend>();
    acquisition::CQZModule* port = nullptr;
};

TEST_F(MultiDeviceEnd, AWindowShowsWhileTheConnectThreadStillRuns) {
    bool heldAtShow = false;
    size_t stoppingAtClose = 1;
    ShowWatch watch(
        "stoppingProgress",
        [&] {
            heldAtShow = held->gate.Holding();
            held->gate.Open();
        },
        [&] { stoppingAtClose = app.Acquisition()->Control().Ports().StoppingPorts(); });
    app.Exit();
    EXPECT_TRUE(watch.Shown());
    EXPECT_TRUE(heldAtShow) << "the window shows while the thread runs";
    EXPECT_EQ(stoppingAtClose, 0u) << "the window goes once the thread has ended and was joined";
}

TEST_F(MultiDeviceEnd, NoWindowShowsOnceTheConnectThreadHasEnded) {
    // A stop from the device list ends the read's request, and the thread
    // ends with it before the end comes.
    EXPECT_EQ(app.Acquisition()->Control().Ports().StopAll(portId, acquisition::kSaveNone), 1);
    EXPECT_TRUE(port->Stopping());
    held->gate.Open();
    ASSERT_TRUE(WaitFor([&] { return !port->Connecting(); }, 20000));
    ShowWatch watch("stoppingProgress", [] {});
    app.Exit();
    EXPECT_FALSE(watch.Shown()) << "a window with nothing left to wait for";
    EXPECT_EQ(held->gate.Passed(), 1) << "nothing was asked after the stop";
}

// A stop's files take long to write: a progress window says how many are
// written, the window thread goes on with its events, and an end of the
// program meanwhile (which stops every event loop) still waits for the rest.
// The files are written as the test lets them: none before the window has
// shown its count and the window thread has gone on a while, then two, and
// the rest only after the end was asked, a quarter of a second apart, so a
// wait that ended with the event loop would return before them.
TEST_F(MultiDevice, AStopsSavesShowTheirProgressWhileTheWindowGoesOn) {
    ASSERT_EQ(app.Start({}), frame::StartResult::Running);
    // An end asked for by an earlier test of this process is forgotten.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    acquisition::SaveProgress saves;
    constexpr int kSaves = 4;
    for (int i = 0; i < kSaves; ++i) saves.Add();
    testing_support::StepGate written;
    std::atomic<bool> ended{false};
    std::thread writer([&] {
        for (int i = 0; i < kSaves; ++i) {
            written.Pass();
            if (ended) std::this_thread::sleep_for(std::chrono::milliseconds(250));
            saves.Done();
        }
    });
    int ticks = 0;  // before the end
    QString label;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        ticks += ended ? 0 : 1;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<QProgressDialog*>(widget);
            if (progress != nullptr && progress->objectName() == "savingProgress" && progress->isVisible())
                label = progress->labelText();
        }
        if (written.Passed() == 0 && written.Holding() && !label.isEmpty() && ticks > 10) written.Allow(2);
        // A window that never shows fails the test below instead of holding it.
        if (ticks > 6000) written.Open();
        if (!ended && saves.Finished() >= 2) {
            ended = true;
            QCoreApplication::exit(0);
            written.Open();
        }
    });
    look.start(10);
    app.Acquisition()->WaitForSaves(saves);
    const int finished = saves.Finished();
    writer.join();
    look.stop();
    EXPECT_EQ(finished, kSaves) << "returned before every file was written";
    EXPECT_TRUE(label.startsWith(QStringLiteral("正在保存采集数据：")) && label.endsWith(QStringLiteral(" / 4")))
        << label.toStdString();
    EXPECT_GT(ticks, 10) << "the window thread went on";
    // The test's own event loop forgets the end.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

// A start checks the folders it will save into: one that cannot take files
// is named with the reason, and the folder the user chooses instead becomes
// the save folder.
TEST_F(SingleDevice, AStartOffersAnotherFolderForOneThatCannotTakeFiles) {
    const std::string config = app_settings::ConfigFilePath();
    std::ofstream(runtime.path() + "/plain") << "not a folder";
    const std::string unwritable = runtime.path() + "/plain/saved/";
    ASSERT_TRUE(platform::ProfileWriteString(config, "SaveParam", "SavePath", unwritable));
    ASSERT_TRUE(platform::ProfileWriteInt(config, "SaveParam", "Autoflag", 1));
    testing_support::TempFolder other{"taveric-other"};
    app.Acquisition()->SetFolderChooser([&other] { return other.path(); });
    prompt.answers = {app_text::PromptAnswer::Yes};
    AnswerSettings(1, false, true);
    app.MainFrame()->Action(frame::kCmdRealTime)->trigger();
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_NE(prompt.asked[0].find(unwritable), std::string::npos) << prompt.asked[0];
    EXPECT_NE(prompt.asked[0].find("路径中有一级不是文件夹"), std::string::npos) << prompt.asked[0];
    _tagSaveParam param{};
    LoadSaveParam(&param);
    EXPECT_EQ(param.SavePath, other.path() + "/");
    ASSERT_TRUE(answeredSettings) << "the start went on";
    ASSERT_NE(Ports().FindPort(kSinglePortId), nullptr);
    app.Acquisition()->Control().StopSingle(0);
    fs::remove(config);
}

// The minute's backup cannot be written: the user is told once, not every
// minute, that the acquisition goes on, and the folder chosen takes a copy.
TEST_F(SingleDevice, ABackupThatCannotBeWrittenIsToldOnceAndGoesWhereTheUserChooses) {
    AnswerSettings(1, false, true);
    app.MainFrame()->Action(frame::kCmdRealTime)->trigger();
    const acquisition::CQZModule* port = Ports().FindPort(kSinglePortId);
    ASSERT_NE(port, nullptr);
    const acquisition::CQZEquip& instrument = *port->FindDevice(acquisition::kSingleInstrumentId);
    ASSERT_TRUE(WaitFor([&] { return instrument.Data()->Config()->FirstTime != 0; }, 20000));
    // A folder where the backup file should be.
    const std::string name =
        "BACKUP@" + app_text::FormatDateTimeText(instrument.Data()->Config()->FirstTime, true) + ".VGY";
    fs::create_directories(acquisition::TempStoreFolder() + name);
    testing_support::TempFolder other{"taveric-other"};
    app.Acquisition()->SetFolderChooser([&other] { return other.path(); });
    prompt.answers = {app_text::PromptAnswer::Yes};
    app.MainFrame()->OnBackupTimer();
    app.MainFrame()->OnBackupTimer();
    ASSERT_TRUE(WaitFor([&] { return !prompt.asked.empty() && port->PendingSaves() == 0; }, 20000));
    ASSERT_TRUE(WaitFor([&] { return fs::exists(other.path() + "/" + name); }, 20000));
    EXPECT_EQ(prompt.asked.size(), 1u);
    EXPECT_NE(prompt.asked[0].find(acquisition::TempStoreFolder() + name), std::string::npos) << prompt.asked[0];
    EXPECT_NE(prompt.asked[0].find("采集仍在进行"), std::string::npos) << prompt.asked[0];
    EXPECT_TRUE(families->NewManager()->OpenFile(other.path() + "/" + name));
    EXPECT_EQ(port->State(), acquisition::kStateAcquiring);
    app.Acquisition()->Control().StopSingle(0);
    fs::remove_all(acquisition::TempStoreFolder() + name);
}

// The system ends the program while it acquires: what was acquired is saved
// as a backup without a question (a program waiting for an answer would be
// killed), the event loop ends, and the backup opens with the records.
TEST_F(SingleDevice, ATerminationSignalLeavesABackupThatOpens) {
    AnswerSettings(1, false, true);
    app.MainFrame()->Action(frame::kCmdRealTime)->trigger();
    const acquisition::CQZModule* port = Ports().FindPort(kSinglePortId);
    ASSERT_NE(port, nullptr) << (prompt.warned.empty() ? "" : prompt.warned.back());
    const acquisition::CQZEquip& instrument = *port->FindDevice(acquisition::kSingleInstrumentId);
    const auto acquired = [&instrument] {
        const _tagDevConfig* config = instrument.Data()->Config();
        return config != nullptr && config->FirstTime != 0 && config->LastTime >= config->FirstTime + 2;
    };
    ASSERT_TRUE(WaitFor(acquired, 20000));

    frame::QuitOnTerminationSignals(*QCoreApplication::instance());
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    giveUp.start(60000);
    ASSERT_EQ(kill(getpid(), SIGTERM), 0);
    EXPECT_EQ(QCoreApplication::exec(), 0) << "ended by the signal, not by the time-out";
    EXPECT_TRUE(prompt.asked.empty()) << prompt.asked.front();
    EXPECT_EQ(Ports().ChildCount(), 0u);

    std::vector<fs::path> backups;
    for (const auto& entry : fs::directory_iterator(acquisition::TempStoreFolder())) {
        if (entry.path().filename().string().rfind("BACKUP@", 0) == 0) backups.push_back(entry.path());
    }
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups[0].extension(), ".VGY");
    const auto reopened = families->NewManager();
    ASSERT_TRUE(reopened->OpenFile(backups[0].string())) << backups[0];
    EXPECT_GE(reopened->Config()->LastTime, reopened->Config()->FirstTime + 2);
}

}  // namespace
}  // namespace frame_test

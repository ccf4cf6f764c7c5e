// Start-up with files on the command line, and the hand-over of a later
// start's files to the running instance: in this process, from another
// thread, and from a second process of the real program.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "acquisition/device_db/device_database.h"
#include "acquisition/port.h"
#include "acquisition/port_list.h"
#include "platform/fixed_field.h"
#include "platform/folders.h"
#include "qt_test_support.h"
#include "recording_prompt.h"
#include "settings/app_folders.h"
#include "settings/soft_info.h"
#include "shell/frame/acquisition_shell.h"
#include "shell/frame/core/command_ids.h"
#include "shell/frame/core/hand_over.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/single_instance.h"
#include "shell/frame/taveric_app.h"
#include "temp_folder.h"

namespace frame_test {
namespace {

namespace fs = std::filesystem;

// Each test gets its own runtime folder, folder for files and recording prompt. A test prepares
// mode, database, files and queued answers first, then starts the application and compares what
// the prompt recorded.
class StartUp : public QtTest {
protected:
    void SetUp() override {
        // A runtime folder is the user's alone.
        fs::permissions(runtime.path(), fs::perms::owner_all, fs::perm_options::replace);
        // The 1 replaces an inherited value. The variable stays in this process's environment, so
        // programs started with QProcess from systemEnvironment() get the same runtime folder.
        setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
        for (const std::string plugin : {"shell_frame_history_analyzer.so", "shell_frame_report_analyzer.so"}) {
            testing_support::InstallLibrary(std::string(SHELL_FRAME_FIXTURE_DIR) + "/" + plugin,
                                            platform::ProgramFolder() + "Analyzer/" + plugin);
        }
    }

    // The mode and the device database are the process's: a later test
    // starts from single-device mode again.
    void TearDown() override {
        WriteMultiMode(0);
        // fs::remove only returns false when there is no such file, so tests that never made a
        // database pass through here as well.
        fs::remove(GetDeviceDatabasePath());
    }

    // The temporary stream is closed at the end of its statement, so the one-byte file is complete
    // before its path is handed out.
    std::string File(const std::string& name) {
        const std::string path = files.path() + "/" + name;
        std::ofstream(path) << "x";
        return path;
    }

    // The history and report documents' answer to the files of a start or a
    // hand-over that their (stand-in) analyzers refuse, which give no reason:
    // one message, "文件打开失败" and the path for one file; for several, how
    // many, then each path.
    static std::vector<std::string> Refused(std::initializer_list<std::string> paths) {
        // Either branch gives a list of exactly one message, so comparing it with prompt.warned
        // also checks that nothing else was warned. For paths a and b the text is "2 个文件打开失败：", a
        // blank line, a, a blank line, b. The order of the paths counts.
        if (paths.size() == 1) return {"文件打开失败\n" + *paths.begin()};
        std::string text = std::to_string(paths.size()) + " 个文件打开失败：";
        for (const std::string& path : paths) text += "\n\n" + path;
        return {text};
    }

    testing_support::TempFolder runtime{"taveric-runtime"};
    testing_support::TempFolder files{"taveric files"};
    text_test::RecordingPrompt prompt;
};

TEST_F(StartUp, CommandLineFilesReachTheTemplateTheirExtensionSelects) {
    // The case of the extensions is mixed on purpose: with the .tvh and .LMR files of other tests,
    // both spellings of both extensions are covered.
    const std::string history = File("one.TVH");
    const std::string report = File("two.lmr");
    const std::string unknown = File("three.xyz");
    frame::CTavericApp app;
    ASSERT_EQ(
        app.Start({QString::fromStdString(history), QString::fromStdString(report), QString::fromStdString(unknown)}),
        frame::StartResult::Running);
    ASSERT_NE(app.MainFrame(), nullptr);
    EXPECT_TRUE(app.MainFrame()->isMaximized());
    EXPECT_TRUE(prompt.said.empty()) << "the unregistered extension is skipped silently";
    EXPECT_EQ(prompt.warned, Refused({history, report})) << "each file reached its document";
}

TEST_F(StartUp, MultiDeviceModeTakesItsPortsFromTheDeviceDatabase) {
    // The mode and the database have to be in place before Start, because the ports are checked
    // straight after it.
    WriteMultiMode(1);
    fs::create_directories(fs::path(GetDeviceDatabasePath()).parent_path());
    device_db::CDeviceDatabase database(GetDeviceDatabasePath());
    ASSERT_TRUE(database.CreateDeviceDatabase()) << database.ErrorText();
    device_db::PortRecord port;
    port.name = "一号线";
    port.param.Type = 1;
    ASSERT_TRUE(platform::CopyToFixedField(port.param.StrIP, "127.0.0.1"));
    port.param.TCPPort = 1502;
    const int32_t portId = database.InsertPort(port);
    // The id returned here links the device to the port below and finds the loaded port later; 0
    // means the insert failed.
    ASSERT_NE(portId, 0) << database.ErrorText();
    device_db::EquipRecord equip;
    // The quotes belong to the name; an insert that pasted it unescaped into SQL text would fail
    // on them.
    equip.name = "Tank 'A'";
    equip.portId = portId;
    ASSERT_NE(database.InsertEquip(equip), 0) << database.ErrorText();

    frame::CTavericApp app;
    // The database object above is still in scope here, so the application starts while the test's
    // own object for the same file exists.
    ASSERT_EQ(app.Start({}), frame::StartResult::Running);
    const acquisition::CModuleList& ports = app.Acquisition()->Control().Ports();
    ASSERT_EQ(ports.ChildCount(), 1u);
    const acquisition::CQZModule& loaded = *ports.FindPort(portId);
    EXPECT_EQ(loaded.Name(), "一号线");
    EXPECT_STREQ(loaded.Param().StrIP, "127.0.0.1");
    EXPECT_EQ(loaded.DeviceCount(), 1);
}

// "No" to the question about a damaged database keeps the file as it was and
// goes on without the device list, as the question says.
TEST_F(StartUp, ADamagedDeviceDatabaseKeptAsItIsLeavesTheProgramRunningWithoutPorts) {
    WriteMultiMode(1);
    const std::string path = GetDeviceDatabasePath();
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << "not a database, not even close to one";
    // The answer is queued before Start because the question is asked while Start runs.
    prompt.answers = {app_text::PromptAnswer::No};
    frame::CTavericApp app;
    ASSERT_EQ(app.Start({}), frame::StartResult::Running);
    // Exactly one question: the damaged file must not be asked about a second time during the same
    // start.
    EXPECT_EQ(prompt.asked.size(), 1u);
    ASSERT_NE(app.MainFrame(), nullptr);
    EXPECT_TRUE(app.MainFrame()->isVisible());
    EXPECT_EQ(app.Acquisition()->Control().Ports().ChildCount(), 0u);
    // Reads the whole file up to the end-of-stream iterator, so a database recreated or extended
    // in place would show as a difference.
    std::ifstream kept(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not a database, not even close to one");
}

TEST_F(StartUp, TheMonitorCommandKeepsOneMonitorOpen) {
    frame::CTavericApp app;
    ASSERT_EQ(app.Start({}), frame::StartResult::Running);
    // Counts visible windows only, so a monitor that was closed but not yet deleted counts as
    // gone. Each match adds 1 because the bool converts to int.
    const auto monitors = [] {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            count += widget->objectName() == "415" && widget->isVisible();
        return count;
    };
    QAction* monitor = app.MainFrame()->Action(frame::kCmdMonitor);
    // Triggering a disabled QAction does nothing, so without this check a disabled command would
    // show up only as a wrong count.
    ASSERT_TRUE(monitor->isEnabled());
    monitor->trigger();
    monitor->trigger();
    EXPECT_EQ(monitors(), 1);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "415") widget->close();
    }
    // Handles the events the close left in the queue before the windows are counted again.
    QApplication::processEvents();
    EXPECT_EQ(monitors(), 0);
    // Opening once more shows that the limit of one applies to open monitors and that a closed one
    // does not block the command.
    monitor->trigger();
    EXPECT_EQ(monitors(), 1);
}

TEST_F(StartUp, ToolkitSpeaksTheProgramsLanguageAndWindowsShowItsIcon) {
    frame::CTavericApp app;
    ASSERT_EQ(app.Start({}), frame::StartResult::Running);
    // Standard buttons take their texts from Qt's translations when they are created, so the box
    // is built after Start.
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Open);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), "取消");
    EXPECT_EQ(buttons.button(QDialogButtonBox::Open)->text(), "打开");
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    EXPECT_FALSE(app.MainFrame()->windowIcon().isNull());

    // This local dialog hides the fixture's folder of the same name for the rest of the test.
    QFileDialog files(app.MainFrame(), QString(), QString::fromStdString(platform::ProgramFolder()));
    // Qt's own dialog is needed: a system dialog has no child label to find and cannot be grabbed
    // as a picture.
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.show();
    ASSERT_TRUE(WaitFor([&] { return files.isVisible(); }));
    auto* lookIn = files.findChild<QLabel*>("lookInLabel");
    ASSERT_NE(lookIn, nullptr);
    // "Look in:" is Qt's untranslated source text, so any other text shows that a translation is
    // in use.
    EXPECT_NE(lookIn->text(), "Look in:");
    const std::string artifacts = TAVERIC_TEST_ARTIFACT_DIR;
    // QPixmap::save does not create missing folders.
    std::filesystem::create_directories(artifacts);
    EXPECT_TRUE(files.grab().save(QString::fromStdString(artifacts + "/file_dialog.png")));
}

TEST_F(StartUp, RelativePathsAreTakenFromTheCurrentFolder) {
    const std::string history = File("rel.tvh");
    const fs::path before = fs::current_path();
    fs::current_path(files.path());
    frame::CTavericApp app;
    const auto result = app.Start({"rel.tvh"});
    // The current folder belongs to the whole process. It is put back before the assertion, since
    // a failed ASSERT leaves the test at once and later tests would start in a temporary folder.
    fs::current_path(before);
    ASSERT_EQ(result, frame::StartResult::Running);
    // The warning names the full path although Start was given only "rel.tvh".
    EXPECT_EQ(prompt.warned, Refused({history}));
}

TEST_F(StartUp, AllPathsOfALaterStartAreHandedOver) {
    frame::CTavericApp app;
    ASSERT_EQ(app.Start({}), frame::StartResult::Running);
    const std::string a = File("a.TVH"), b = File("b b.LMR");
    // -1 means the thread has no result yet, 0 that the hand-over failed and 1 that it succeeded.
    std::atomic<int> handed{-1};
    // A generous time-out: on a busy machine the running instance may answer late.
    std::thread later([&] {
        // The call blocks until it has an outcome, so it runs on another thread while this one
        // keeps handling events for the running instance.
        handed = frame::HandOverToRunningInstance(frame::InstanceSocketPath(), {a, b}, 60000) ? 1 : 0;
    });
    // Waits for both, as the sender's result and the warning about the files may come in either
    // order.
    const bool done = WaitFor([&] { return handed >= 0 && !prompt.warned.empty(); });
    // Joined before any assertion: an ASSERT that returned with the thread still joinable would
    // end the whole test program through std::terminate.
    later.join();
    ASSERT_TRUE(done) << "warned " << prompt.warned.size();
    EXPECT_EQ(handed, 1);
    EXPECT_TRUE(prompt.said.empty());
    // One message naming both files shows that the list arrived as a whole, with the space in "b
    // b.LMR" intact.
    EXPECT_EQ(prompt.warned, Refused({a, b}));
}

TEST_F(StartUp, SecondProcessHandsItsFilesOverAndEnds) {
    frame::CTavericApp app;
    ASSERT_EQ(app.Start({}), frame::StartResult::Running);
    const std::string a = File("p.tvh"), b = File("q.lmr");
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the real program run without a display.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(environment);  // same program folder and runtime folder
    second.start(TAVERIC_BIN_DIR "/Taveric", {QString::fromStdString(a), QString::fromStdString(b)});
    ASSERT_TRUE(second.waitForStarted(10000));
    // This process serves the hand-over, so it must keep its event loop going.
    ASSERT_TRUE(WaitFor([&] { return second.state() == QProcess::NotRunning; }, 60000))
        << second.readAllStandardError().toStdString();
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    // The second process may end before this one has opened the files, so the warning is waited
    // for separately.
    ASSERT_TRUE(WaitFor([&] { return !prompt.warned.empty(); }));
    EXPECT_TRUE(prompt.said.empty());
    EXPECT_EQ(prompt.warned, Refused({a, b}));
}

TEST_F(StartUp, TerminationSignalEndsTheProgramThroughItsShutDown) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    program.start(TAVERIC_BIN_DIR "/Taveric", {});
    ASSERT_TRUE(program.waitForStarted(10000));
    // Running once it listens for later starts.
    ASSERT_TRUE(WaitFor([] { return fs::exists(frame::InstanceSocketPath()); }, 60000));
    ASSERT_EQ(kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
    // A blocking wait is enough here: this process runs no instance, so the program does not
    // depend on its event loop.
    ASSERT_TRUE(program.waitForFinished(60000));
    // QProcess reports a process ended by a signal as CrashExit, so SIGTERM's default action would
    // fail here.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "not killed by the signal";
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
}

TEST_F(StartUp, StaleSocketOfACrashedInstanceIsReplaced) {
    const std::string path = frame::InstanceSocketPath();
    {  // a socket file nobody listens on any more
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Strictly less leaves room for the terminating zero, which the zero-initialised address
        // already holds.
        ASSERT_LT(path.size(), sizeof address.sun_path);
        std::copy(path.begin(), path.end(), address.sun_path);
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // Closing the descriptor does not remove the file that bind created, which is the state a
        // crash leaves behind.
        close(fd);
    }
    ASSERT_TRUE(fs::exists(path));
    frame::CTavericApp app;
    ASSERT_EQ(app.Start({}), frame::StartResult::Running);
    const std::string a = File("after.tvh");
    std::atomic<int> handed{-1};
    std::thread later([&] { handed = frame::HandOverToRunningInstance(path, {a}) ? 1 : 0; });
    const bool done = WaitFor([&] { return handed >= 0 && !prompt.warned.empty(); });
    later.join();
    ASSERT_TRUE(done);
    EXPECT_EQ(prompt.warned, Refused({a}));
}

TEST_F(StartUp, NoRunningInstanceMeansNoHandOver) {
    // No application was started in this test and the runtime folder is new, so there is nothing
    // to connect to.
    EXPECT_FALSE(frame::HandOverToRunningInstance(frame::InstanceSocketPath(), {"x"}, 500));
}

TEST_F(StartUp, BrokenHandOverIsDroppedAndTheServerGoesOn) {
    // The server is used without an application, so the arguments are seen as they arrive and the
    // path need not exist.
    frame::SingleInstanceServer server;
    ASSERT_TRUE(server.Listen(frame::InstanceSocketPath()));
    QStringList received;
    QObject::connect(&server, &frame::SingleInstanceServer::argumentsHandedOver,
                     [&received](const QStringList& a) { received = a; });
    // 0 means still under way, 1 handed over, 2 refused.
    std::atomic<int> stage{0};
    std::thread peers([&] {
        {  // garbage first
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const std::string path = frame::InstanceSocketPath();
            std::copy(path.begin(), path.end(), address.sun_path);
            if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
                (void)!write(fd, "GARBAGE", 7);
            }
            close(fd);
        }
        // Sent only after the bad connection has been closed, so success shows that the server
        // still takes new peers.
        stage = frame::HandOverToRunningInstance(frame::InstanceSocketPath(), {"/x/y.tvh"}) ? 1 : 2;
    });
    const bool done = WaitFor([&] { return stage != 0 && !received.isEmpty(); });
    peers.join();
    ASSERT_TRUE(done);
    EXPECT_EQ(stage, 1);
    // The received list holds exactly the one path, with nothing of the garbage mixed in.
    EXPECT_EQ(received, QStringList{"/x/y.tvh"});
}

}  // namespace
}  // namespace frame_test

// The main frame offscreen: its bars and pane, a screenshot artifact with
// Chinese texts, command states, timers, posted messages, dropped files and
// the close questions.
#include <gtest/gtest.h>

#include <QDockWidget>
#include <QDropEvent>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <set>
#include <thread>

#include "file_size_limit.h"
#include "platform/profile.h"
#include "qt_test_support.h"
#include "recording_prompt.h"
#include "settings/app_folders.h"
#include "settings/settings_files.h"
#include "settings/soft_info.h"
#include "shell/frame/child_frame.h"
#include "shell/frame/core/command_ids.h"
#include "shell/frame/core/command_rules.h"
#include "shell/frame/core/recent_files.h"
#include "shell/frame/main_frame.h"

namespace frame_test {
namespace {

using namespace frame;

// Builds the frame around two callbacks into the fixture: the opener records the path in `opened`
// and answers with `opens`, the clock returns `now`. Both capture `this`, so a test may change
// these fields after Make and the frame's next call sees the new value. The frame is a local of
// the test and is gone before the fields it reads.
class MainFrameTest : public QtTest {
protected:
    std::unique_ptr<CMainFrame> Make(bool multi) {
        auto frame = std::make_unique<CMainFrame>(
            multi,
            [this](const std::string& path) {
                opened.push_back(path);
                return opens;
            },
            [this] { return now; });
        frame->resize(1280, 800);
        frame->show();
        return frame;
    }
    std::vector<std::string> opened;
    bool opens = false;  // whether the templates open what they are given
    // The frame's clock in seconds since 1970; it moves only when a test sets it.
    int64_t now = 0;
    // Stands in for the user: the texts shown are kept in `said`, `warned` and `asked`, and the
    // questions take their replies from `answers` in order.
    text_test::RecordingPrompt prompt;
};

// Distinct colours in the image: a blank grab has one or two.
size_t ColourCount(const QImage& image) {
    std::set<QRgb> colours;
    // Every third pixel each way is enough for a whole window (427 x 267 samples of 1280 x 800),
    // but it can step over the thin strokes of a small widget, so such an image is enlarged before
    // it is passed in.
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
    }
    return colours.size();
}

TEST_F(MainFrameTest, ScreenshotShowsToolbarStatusPanesAndDockPane) {
    // The texts below are Chinese; without a font for them the ink checks and the saved pictures
    // would say nothing about the real window.
    ASSERT_FALSE(QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty())
        << "no font with Simplified Chinese is installed";
    auto frame = Make(true);
    ASSERT_TRUE(WaitFor([&] { return frame->isVisible(); }));
    EXPECT_EQ(frame->windowTitle(), "QVX");

    auto* toolBar = frame->findChild<QToolBar*>("128");
    ASSERT_NE(toolBar, nullptr);
    EXPECT_EQ(toolBar->iconSize(), QSize(32, 32));
    std::vector<int> buttons;
    // A separator is recorded as 0, so one comparison covers the commands, their order and their
    // grouping.
    for (QAction* action : toolBar->actions()) buttons.push_back(action->isSeparator() ? 0 : action->data().toInt());
    EXPECT_EQ(buttons, (std::vector<int>{kCmdOpen, kCmdFileSearch, kCmdPrintPreview, kCmdExportSheet, 0, kCmdRealTime,
                                         kCmdStopRealTime, kCmdMonitor, 0, kCmdFileInfo, kCmdFind, kCmdCursorValue,
                                         kCmdSplice, 0, kCmdAbout}));
    EXPECT_EQ(toolBar->actions()[0]->text(), "打开");

    const char* paneTexts[] = {"", "设备名称:", "通道数目:", "记录时段:", "记录间隔:", "总时间:"};
    for (int i = 0; i < 6; ++i) {
        auto* pane = frame->statusBar()->findChild<QLabel*>(QString("pane%1").arg(i));
        ASSERT_NE(pane, nullptr) << i;
        EXPECT_EQ(pane->text(), paneTexts[i]) << i;
    }
    // The caller passes the whole text, label included: it replaces the pane's text and is not
    // appended to "设备名称:".
    frame->SetStatusPaneText(1, "设备名称: K04T771");
    EXPECT_EQ(frame->statusBar()->findChild<QLabel*>("pane1")->text(), "设备名称: K04T771");

    auto* dock = frame->findChild<QDockWidget*>("DockPageBar");
    ASSERT_NE(dock, nullptr);
    EXPECT_TRUE(dock->isVisible()) << "multi-device mode shows the device list";
    EXPECT_EQ(dock->windowTitle(), "仪表列表");
    EXPECT_NE(dock->findChild<QWidget*>("365"), nullptr);

    const QImage image = frame->grab().toImage();
    const std::string artifacts = TAVERIC_TEST_ARTIFACT_DIR;
    std::filesystem::create_directories(artifacts);
    ASSERT_TRUE(image.save(QString::fromStdString(artifacts + "/main_frame.png")));
    EXPECT_GT(ColourCount(image), 20u) << "the grabbed frame is blank";
    // The status pane with its Chinese text has drawn ink, not only background.
    const QImage pane = frame->statusBar()->findChild<QLabel*>("pane5")->grab().toImage();
    // Enlarging by three cancels the step of three in ColourCount: samples 0, 3, 6 fall on the
    // source pixels 0, 1, 2, so no stroke is missed. A blank pane would stay at one or two
    // colours.
    EXPECT_GT(ColourCount(pane.scaled(pane.width() * 3, pane.height() * 3)), 2u);

    // In a window as wide as the first start gives it (two thirds of a
    // 1280-pixel screen), narrower than the panes ask, a file's texts are
    // whole and no pane is drawn over another.
    frame->SetStatusPaneText(1, "设备名称: 一号锅炉");
    frame->SetStatusPaneText(2, "通道数目: 8");
    frame->SetStatusPaneText(3, "记录时段:2026-12-14 06:02:40 - 2026-12-14 06:02:50");
    frame->SetStatusPaneText(4, "记录间隔: 10秒");
    frame->SetStatusPaneText(5, "总时间: 0天0小时0分10秒");
    // 853 is two thirds of 1280, rounded down. A fixed size also sets an explicit minimum, which
    // overrides the wider minimum the layout would otherwise ask for.
    frame->setFixedSize(853, 600);
    // The new widths arrive with the layout, after setFixedSize has returned, so the geometry
    // below is read only once the last pane has its full width.
    ASSERT_TRUE(WaitFor([&] {
        return frame->statusBar()->findChild<QLabel*>("pane5")->width() >=
               frame->statusBar()->findChild<QLabel*>("pane5")->sizeHint().width();
    }));
    for (int i = 1; i < 6; ++i) {
        const QLabel* pane = frame->statusBar()->findChild<QLabel*>(QString("pane%1").arg(i));
        EXPECT_GE(pane->width(), pane->sizeHint().width()) << pane->text().toStdString() << " is cut";
        const QRect left = frame->statusBar()->findChild<QLabel*>(QString("pane%1").arg(i - 1))->geometry();
        // QRect::right() is left + width - 1, so a pane covering 0 to 99 followed by one that
        // starts at 100 passes as 99 <= 100.
        EXPECT_LE(left.right(), pane->geometry().left()) << i;
    }
    const QImage narrow = frame->grab().toImage();
    ASSERT_TRUE(narrow.save(QString::fromStdString(artifacts + "/main_frame_narrow.png")));
}

// The File menu's entries as the user sees them: texts of the visible actions,
// "-" for a separator, "(off)" after one that is disabled.
std::vector<std::string> FileMenu(CMainFrame& frame) {
    // Relies on File being the first menu of the bar.
    QMenu* file = frame.menuBar()->actions().front()->menu();
    std::vector<std::string> entries;
    for (QAction* action : file->actions()) {
        // Hidden actions stay in the menu's list, so they are skipped here to leave what the user
        // can see.
        if (!action->isVisible()) continue;
        if (action->isSeparator()) {
            entries.push_back("-");
            continue;
        }
        entries.push_back(action->text().toStdString() + (action->isEnabled() ? "" : " (off)"));
    }
    return entries;
}

TEST_F(MainFrameTest, FileMenuHasTheRecentFilesAndExit) {
    // The recent list lives in a profile that outlasts the frame. It is removed here to begin with
    // an empty list, and again at the end so that no later test finds these paths.
    std::filesystem::remove(RecentFilesProfilePath());
    {
        auto frame = Make(false);
        // With no recent file a disabled placeholder holds the place between the two separators.
        EXPECT_EQ(FileMenu(*frame),
                  (std::vector<std::string>{"打开(&O)...", "另存为(&A)... (off)", "统计(&S) (off)",
                                            "灭菌运算(&H) (off)", "-", "最近的文件 (off)", "-", "退出(&X)"}));
        // A refused file must not enter the list; the menu compared below would show it.
        EXPECT_FALSE(frame->OpenDocument("/data/refused.TVH")) << "the template did not open it";
        opens = true;
        for (const char* path : {"/data/a.TVH", "/data/b.lmr", "/data/c.TVH", "/data/d.TVH", "/data/e&f.TVH"}) {
            EXPECT_TRUE(frame->OpenDocument(path));
        }
        // Newest first and at most four: five files were opened, so a.TVH, the oldest, has dropped
        // out. An ampersand in a menu text marks the shortcut letter, so the one in the name is
        // doubled to be shown as itself.
        EXPECT_EQ(FileMenu(*frame),
                  (std::vector<std::string>{"打开(&O)...", "另存为(&A)... (off)", "统计(&S) (off)",
                                            "灭菌运算(&H) (off)", "-", "&1 /data/e&&f.TVH", "&2 /data/d.TVH",
                                            "&3 /data/c.TVH", "&4 /data/b.lmr", "-", "退出(&X)"}));
    }
    // The next start finds them; one that no longer opens leaves the list.
    auto frame = Make(false);
    // Entries 0 to 3 are the commands and 4 is the separator, so 5 is the first recent file and 6
    // the second. The first frame is already destroyed, so the list can only have come from the
    // profile.
    EXPECT_EQ(FileMenu(*frame)[6], "&2 /data/d.TVH");
    opened.clear();
    opens = false;
    // The command ids run on from the first entry, so + 1 is the second one, d.TVH. The opener
    // refuses it, and the other three keep their order.
    frame->findChild<QAction*>(QString::number(kCmdRecentFile1 + 1))->trigger();
    EXPECT_EQ(opened, std::vector<std::string>{"/data/d.TVH"});
    EXPECT_EQ(frame->RecentFiles().Paths(), (std::vector<std::string>{"/data/e&f.TVH", "/data/c.TVH", "/data/b.lmr"}));
    opens = true;
    // After that removal + 2 means b.lmr, the last of the three; opening it moves it to the front
    // and leaves no second copy behind.
    frame->findChild<QAction*>(QString::number(kCmdRecentFile1 + 2))->trigger();
    EXPECT_EQ(frame->RecentFiles().Paths(), (std::vector<std::string>{"/data/b.lmr", "/data/e&f.TVH", "/data/c.TVH"}));

    QMenu* file = frame->menuBar()->actions().front()->menu();
    // popup() returns at once, where exec() would block the test until the menu closed.
    file->popup(frame->mapToGlobal(QPoint(0, frame->menuBar()->height())));
    ASSERT_TRUE(WaitFor([&] { return file->isVisible(); }));
    const std::string artifacts = TAVERIC_TEST_ARTIFACT_DIR;
    std::filesystem::create_directories(artifacts);
    EXPECT_TRUE(file->grab().save(QString::fromStdString(artifacts + "/file_menu.png")));
    file->hide();

    frame->Action(kCmdExit)->trigger();
    EXPECT_FALSE(frame->isVisible()) << "Exit closes the program's window";
    std::filesystem::remove(RecentFilesProfilePath());
}

TEST_F(MainFrameTest, SingleDeviceModeHidesTheDeviceList) {
    auto frame = Make(false);
    EXPECT_FALSE(frame->findChild<QDockWidget*>("DockPageBar")->isVisible());
    EXPECT_FALSE(frame->Action(kCmdDeviceList)->isEnabled());
    // Called directly, because the disabled action would never reach it: the handler itself has to
    // respect the single-device mode.
    frame->OnToggleDeviceList();
    EXPECT_FALSE(frame->findChild<QDockWidget*>("DockPageBar")->isVisible());
}

TEST_F(MainFrameTest, ActionsCarryTheirIdsAndFollowTheRules) {
    auto frame = Make(true);
    // One state serves the whole loop, so each action is compared with the rule for the same
    // moment. The plain expectations after the loop fix the outcome for an idle multi-device
    // frame, which a comparison with the rule alone would not.
    const ProgramState state = frame->State();
    for (int id : {kCmdOpen, kCmdRealTime, kCmdStopRealTime, kCmdSaveSettings, kCmdDeviceList, kCmdSingleMode,
                   kCmdMultiMode, kCmdHelp, kCmdAbout, kCmdAddPort, kCmdExportConfig, kCmdFind}) {
        QAction* action = frame->Action(id);
        ASSERT_NE(action, nullptr) << id;
        EXPECT_EQ(action->data().toInt(), id);
        EXPECT_EQ(action->isEnabled(), CommandRule(id, state).enabled) << id;
    }
    EXPECT_TRUE(frame->Action(kCmdOpen)->isEnabled());
    EXPECT_TRUE(frame->Action(kCmdRealTime)->isEnabled());
    EXPECT_FALSE(frame->Action(kCmdStopRealTime)->isEnabled()) << "nothing acquires";
    EXPECT_TRUE(frame->Action(kCmdDeviceList)->isChecked());
}

TEST_F(MainFrameTest, ModeChangeIsStoredForTheNextStart) {
    WriteMultiMode(0);
    auto frame = Make(false);
    frame->OnModeChange(1);
    EXPECT_EQ(ReadMultiMode(), 1);
    EXPECT_EQ(prompt.said, std::vector<std::string>{"功能切换，请重启软件！"});
    // The check mark follows the stored mode: this frame was built for a single device and goes on
    // running that way until the restart.
    EXPECT_TRUE(frame->Action(kCmdMultiMode)->isChecked());
    frame->OnModeChange(1);
    EXPECT_EQ(prompt.said.size(), 1u) << "already stored: nothing to say";
}

// The disk of SoftInfo.ini is full: the switch is not said to be done, and
// the user reads which file and why.
TEST_F(MainFrameTest, AModeChangeThatCannotBeStoredSaysWhyAndNotThatItWasDone) {
    ASSERT_TRUE(WriteMultiMode(0));
    auto frame = Make(false);
    {
        // The limit covers only the block, so the write inside OnModeChange fails with EFBIG, the
        // error expected in the warning, while the files written after it are not affected.
        const testing_support::FileSizeLimit full(0);
        frame->OnModeChange(1);
    }
    EXPECT_EQ(ReadMultiMode(), 0);
    EXPECT_TRUE(prompt.said.empty()) << "no restart is asked for";
    ASSERT_EQ(prompt.warned.size(), 1u);
    EXPECT_EQ(prompt.warned[0], app_settings::SettingsNotWrittenText({GetAppDataFolder() + "SoftInfo.ini", EFBIG}));
    EXPECT_NE(prompt.warned[0].find("SoftInfo.ini"), std::string::npos);
    // The mark must fall back to the stored mode; left on, it would promise a change the next
    // start does not make.
    EXPECT_FALSE(frame->Action(kCmdMultiMode)->isChecked());
}

TEST_F(MainFrameTest, TimersSaveBackupsAndOnceInTheAutomaticHour) {
    // The automatic hour is an hour of local time. With the zone at UTC, `day` plus 14 hours is
    // 14:00 on any machine.
    setenv("TZ", "UTC", 1);
    tzset();
    const std::string config = app_settings::ConfigFilePath();
    // Both settings go in before Make, since the timer intervals are already expected right after
    // the frame is built.
    ASSERT_TRUE(platform::ProfileWriteInt(config, "SaveParam", "Autoflag", 1));
    ASSERT_TRUE(platform::ProfileWriteInt(config, "SaveParam", "AutoTime", 14));
    auto frame = Make(true);
    EXPECT_EQ(frame->TimerInterval(kBackupSaveTimer), 60000);
    EXPECT_EQ(frame->TimerInterval(kAutoSaveTimer), 1000);
    std::vector<int> saves;
    bool acquiring = false;
    AcquisitionHooks hooks;
    hooks.saveAcquiring = [&saves](int kind) { saves.push_back(kind); };
    hooks.status = [&acquiring] {
        PortStatus status;
        status.acquiring = acquiring ? 1 : 0;
        return status;
    };
    frame->SetAcquisitionHooks(hooks);
    // The backup save does not depend on the status hook: it is called here while nothing acquires
    // and still gives the 2 at the head of `saves`.
    frame->OnBackupTimer();
    const int64_t day = 1700438400;  // 00:00 UTC
    // Acquisition starts at 14:20, after the hour's first ticks found nothing acquiring.
    for (int64_t t : {day + 13 * 3600, day + 14 * 3600, day + 14 * 3600 + 1199, day + 14 * 3600 + 1200,
                      day + 14 * 3600 + 1201, day + 15 * 3600, day + 86400 + 14 * 3600}) {
        now = t;
        // Set before the tick, because the handler asks the status hook during it.
        acquiring = t >= day + 14 * 3600 + 1200;
        frame->OnAutoSaveTimer();
    }
    // The ticks at 13:00, 14:00 and 14:19:59 find nothing acquiring, and those misses must not use
    // up the hour. 14:20:00 saves with kind 3, 14:20:01 is the same hour again, 15:00 is past it,
    // and 14:00 on the next day saves once more.
    EXPECT_EQ(saves, (std::vector<int>{2, 3, 3}));
}

TEST_F(MainFrameTest, AutoSaveTimerIsOffWithoutAutoflag) {
    auto frame = Make(false);
    // -1 is the answer for a timer that does not run; the backup timer keeps its minute whether or
    // not Autoflag is set.
    EXPECT_EQ(frame->TimerInterval(kAutoSaveTimer), -1);
    EXPECT_EQ(frame->TimerInterval(kBackupSaveTimer), 60000);
}

TEST_F(MainFrameTest, UploadedFilePathPostedFromAThreadArrivesAsAnOwnedCopy) {
    auto frame = Make(false);
    std::vector<int> handled;
    QObject::connect(frame.get(), &CMainFrame::messageHandled, [&handled](int m) { handled.push_back(m); });
    std::thread worker([&frame] {
        std::string path = "/data/UPLOAD@K04T771.TVH";
        CMainFrame::PostMessage(frame.get(), WM_OPEN_UPLOADED_FILE, path);
        // Had the message kept a pointer or reference to `path`, the opener would receive a row of
        // X instead of the name.
        path.assign(path.size(), 'X');  // the sender's text is gone
        CMainFrame::PostMessage(frame.get(), WM_DEVLIST_RELAYOUT);
        CMainFrame::PostMessage(frame.get(), WM_VIEWALL_REFRESH);
        CMainFrame::PostMessage(frame.get(), WM_CLOSE_PROGRESS);
    });
    // The sender and its string are gone before the wait begins, so the frame works from what the
    // message itself carries.
    worker.join();
    ASSERT_TRUE(WaitFor([&] { return handled.size() == 4; }));
    // Messages of different kinds are handled in the order they were posted. Plain numbers are
    // compared, so a changed constant shows up here.
    EXPECT_EQ(handled, (std::vector<int>{2032, 2034, 2035, 2033}));
    EXPECT_EQ(opened, std::vector<std::string>{"/data/UPLOAD@K04T771.TVH"});
}

// Every acquiring instrument says once a second that new values arrived (and
// any of them that the device list changed): the notices that come while one
// waits are one message, and one that comes after it was handled is handled
// again. Notices that never stop (instruments whose records are refused and
// written by turns) are handled once an interval.
TEST_F(MainFrameTest, NoticesThatComeWhileOneWaitsAreHandledOnce) {
    auto frame = Make(true);
    std::vector<int> handled;
    QObject::connect(frame.get(), &CMainFrame::messageHandled, [&handled](int m) { handled.push_back(m); });
    // Posts 256 notices of each kind. The frame's thread sits in join() meanwhile and can handle
    // none of them, so all 512 are pending together and must shrink to one handling of each kind.
    const auto notify = [&frame] {
        std::thread instruments([&frame] {
            for (int instrument = 0; instrument < 256; ++instrument) {
                CMainFrame::PostMessage(frame.get(), WM_VIEWALL_REFRESH);
                CMainFrame::PostMessage(frame.get(), WM_DEVLIST_RELAYOUT);
            }
        });
        instruments.join();
    };
    notify();
    ASSERT_TRUE(WaitFor([&] { return handled.size() >= 2; }));
    // The wait above ends at the second handling; this pause gives a surplus one the time to
    // appear before the comparison.
    QTest::qWait(50);
    EXPECT_EQ(handled, (std::vector<int>{WM_VIEWALL_REFRESH, WM_DEVLIST_RELAYOUT}));
    // This burst comes shortly after the first handling, so it may be held back until the interval
    // is over, but it must not be lost.
    notify();
    ASSERT_TRUE(WaitFor([&] { return handled.size() >= 4; }));
    QTest::qWait(50);
    EXPECT_EQ(handled.size(), 4u);

    // 1.2 s of notices without pause: at most one handling of each a second
    // (0, 1 s, and the last at 2 s). A loaded machine may let the storm run
    // longer than asked, so the bound counts from how long it lasted.
    QTest::qWait(1000);
    // The quiet second just before this lets the interval run out, so the storm's first notice can
    // be handled at once and the count starts from zero.
    handled.clear();
    const auto stormBegan = std::chrono::steady_clock::now();
    // Written by the test's thread while the posting thread reads it.
    std::atomic<bool> storm{true};
    std::thread flips([&frame, &storm] {
        while (storm) {
            CMainFrame::PostMessage(frame.get(), WM_VIEWALL_REFRESH);
            CMainFrame::PostMessage(frame.get(), WM_DEVLIST_RELAYOUT);
            std::this_thread::yield();
        }
    });
    QTest::qWait(1200);
    storm = false;
    // Joined before the time is taken, so the measured length reaches to the last notice posted.
    flips.join();
    const auto stormMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - stormBegan).count();
    // One handling at the start, one for each full second and one for the notice still waiting at
    // the end: 1200 ms give 1 + 2 = 3, and 2500 ms give 2 + 2 = 4, at 0, 1, 2 and 3 s. The cast
    // matches the type std::count returns.
    const auto atMost = static_cast<std::ptrdiff_t>(stormMs / 1000 + 2);  // 3 for a storm of 1.2 s
    // Longer than one interval, so the handling that still waits when the storm ends is counted
    // too.
    QTest::qWait(1100);
    EXPECT_GE(handled.size(), 2u);
    EXPECT_LE(std::count(handled.begin(), handled.end(), WM_VIEWALL_REFRESH), atMost) << stormMs << " ms of notices";
    EXPECT_LE(std::count(handled.begin(), handled.end(), WM_DEVLIST_RELAYOUT), atMost) << stormMs << " ms of notices";
}

TEST_F(MainFrameTest, DroppedFilesAreOpenedEach) {
    auto frame = Make(false);
    QMimeData data;
    // The web address is not a local file and must be left out. `opens` stays false here, so the
    // second path also shows that a refused file does not stop the ones after it.
    data.setUrls({QUrl::fromLocalFile("/tmp/a b.TVH"), QUrl::fromLocalFile("/tmp/c.lmr"), QUrl("http://x/y.TVH")});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers before it returns, so acceptance and `opened` can be checked without
    // waiting. The drop follows only if the drag was accepted, as in a real one.
    QApplication::sendEvent(frame.get(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame.get(), &drop);
    EXPECT_EQ(opened, (std::vector<std::string>{"/tmp/a b.TVH", "/tmp/c.lmr"}));
}

TEST_F(MainFrameTest, CloseWithoutBusyPortsAsksNothing) {
    auto frame = Make(false);
    EXPECT_TRUE(frame->close());
    EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(MainFrameTest, SingleDeviceCloseCancelKeepsRunningNoStopsWithoutSaving) {
    auto frame = Make(false);
    std::vector<int> stops;
    AcquisitionHooks hooks;
    // One port is busy in single-device mode, so closing has to ask first.
    hooks.status = [] { return PortStatus{1, 1, 1, 1}; };
    hooks.stopSinglePort = [&stops](int kind) { stops.push_back(kind); };
    frame->SetAcquisitionHooks(hooks);
    // Used in order by the two close() calls. Cancel refuses the close and stops nothing; No stops
    // the port with kind 0, without saving, and lets the window go.
    prompt.answers = {app_text::PromptAnswer::Cancel, app_text::PromptAnswer::No};
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(stops.empty());
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(stops, std::vector<int>{0});
    EXPECT_EQ(prompt.asked, (std::vector<std::string>(2, "正在停止实时通讯！是否保存数据？")));
}

TEST_F(MainFrameTest, DocumentFrameThatRefusesKeepsTheProgramOpen) {
    auto frame = Make(false);
    // Given to the MDI area below, whose parent-child ownership deletes it with the frame.
    auto* child = new CChildFrame([] { return false; }, [] { return 1; });
    LiveDocumentLink link;
    // A live document in its only view makes the child ask before it closes. The main frame has no
    // acquisition hooks here, so the one Cancel answers the child's question, and its refusal has
    // to stop the whole program from closing.
    link.isLiveDocument = [] { return true; };
    link.isOnlyView = [] { return true; };
    child->SetLiveDocumentLink(link);
    frame->MdiArea()->addSubWindow(child);
    child->show();
    prompt.answers = {app_text::PromptAnswer::Cancel};
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->MdiArea()->subWindowList().size(), 1);
}

TEST_F(MainFrameTest, RealTimeCommandsStartAndStopThroughTheHooks) {
    for (const bool multi : {false, true}) {
        auto frame = Make(multi);
        int starts = 0;
        std::vector<int> stops;
        // The hook reads this variable by reference, so a later assignment changes what the frame
        // is told; the actions follow only after RefreshCommandStates.
        PortStatus status{0, 0, 1, 1};
        AcquisitionHooks hooks;
        hooks.status = [&status] { return status; };
        hooks.startRealTime = [&starts] { ++starts; };
        // The added 10 tells the two stop hooks apart in one list: Yes gives 11 when all ports are
        // stopped with kind 1, and 4 when the single port is stopped with kind 4.
        hooks.stopAllPorts = [&stops](int kind) { stops.push_back(10 + kind); };
        hooks.stopSinglePort = [&stops](int kind) { stops.push_back(kind); };
        frame->SetAcquisitionHooks(hooks);
        // Called directly, because the action is disabled while nothing acquires and would not get
        // this far.
        frame->OnStopRealTime();  // nothing acquires: not even a question
        EXPECT_TRUE(prompt.asked.empty());
        frame->Action(kCmdRealTime)->trigger();
        EXPECT_EQ(starts, 1);
        status = PortStatus{1, 1, 1, 1};
        frame->RefreshCommandStates();
        EXPECT_EQ(frame->Action(kCmdRealTime)->isEnabled(), !multi) << "a busy port blocks the multi-device start";
        // The first stop is cancelled and must call neither hook; the second goes through.
        prompt.answers = {app_text::PromptAnswer::Cancel, app_text::PromptAnswer::Yes};
        frame->Action(kCmdStopRealTime)->trigger();
        EXPECT_TRUE(stops.empty());
        frame->Action(kCmdStopRealTime)->trigger();
        EXPECT_EQ(stops, std::vector<int>{multi ? 11 : 4});
        // The prompt belongs to the fixture and lives through both passes, and the next one begins
        // by expecting no question.
        prompt.asked.clear();
    }
}

TEST_F(MainFrameTest, MultiDeviceCloseYesStopsAllWithSaving) {
    auto frame = Make(true);
    std::vector<int> stops;
    AcquisitionHooks hooks;
    hooks.status = [] { return PortStatus{2, 1, 3, 5}; };
    hooks.stopAllPorts = [&stops](int kind) { stops.push_back(kind); };
    frame->SetAcquisitionHooks(hooks);
    prompt.answers = {app_text::PromptAnswer::Yes};
    EXPECT_TRUE(frame->close());
    // Yes stops with kind 1, which saves, and in multi-device mode through stopAllPorts alone: the
    // single-port hook is not even set.
    EXPECT_EQ(stops, std::vector<int>{1});
    EXPECT_EQ(prompt.asked, std::vector<std::string>{"正在停止所有通讯的设备， 是否保存数据？"});
}

}  // namespace
}  // namespace frame_test

#pragma once
// The MDI main window: menus, the 32-pixel toolbar, the six status panes, the
// docked device-list pane, command routing with the enable rules of
// command_rules.h, the backup and automatic-save timers, the messages posted
// by worker threads, dropped files and the close logic.
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <atomic>
#include <functional>
#include <map>
#include <string>

#include "shell/frame/core/auto_save_latch.h"
#include "shell/frame/core/command_ids.h"
#include "shell/frame/core/command_rules.h"
#include "shell/frame/core/notice_pace.h"
#include "shell/frame/core/package_commands.h"
#include "shell/frame/core/recent_files.h"

class QDockWidget;
class QFileDialog;
class QLabel;
class QMdiArea;
class QTimer;
class QToolBar;

namespace frame {

// What the frame needs of the ports and instruments. The acquisition fills
// these; without them there are no ports and nothing to save.
struct PortStatus {
    int busy = 0;       // neither idle nor configured
    int acquiring = 0;  // state 3
    int ports = 0;
    int devices = 0;
};
struct AcquisitionHooks {
    std::function<PortStatus()> status;
    std::function<void()> startRealTime;               // the real-time command in either mode
    std::function<void(int saveKind)> saveAcquiring;   // every port saves its acquiring instruments
    std::function<void(int saveKind)> stopAllPorts;    // multi-device stop (1 save, 0 not)
    std::function<void(int saveKind)> stopSinglePort;  // port 1 stops (4 save, 0 not) and is removed
    std::function<QWidget*()> makeViewAll;             // the overall live display over the port list
};

// Opens a path through the document template its extension selects; false
// when it did not open (the template has told the user why) or no template
// takes it.
using OpenPathFn = std::function<bool(const std::string& path)>;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    CMainFrame(bool multiDevice, OpenPathFn openPath, Clock clock = SystemClock(), QWidget* parent = nullptr);

    void SetAcquisitionHooks(AcquisitionHooks hooks) { hooks_ = std::move(hooks); }
    // Where a device list loaded again (after a package import) goes: the
    // global port list, emptied and filled from the rows.
    void SetDeviceListSink(ApplyDeviceList apply) { applyDevices_ = std::move(apply); }
    // The device list the dock shows instead of its empty stand-in; the
    // frame's own device-list commands form the menu of its empty space.
    void SetDeviceListPane(QWidget* pane);
    // Sees the package file dialog before it is shown (tests choose the file).
    void SetPackageDialogHook(std::function<void(QFileDialog&)> hook) { packageDialogHook_ = std::move(hook); }
    // Sees the open dialog and the file search dialog before they are shown
    // (tests drive them).
    void SetToolDialogHook(std::function<void(QDialog&)> hook) { toolDialogHook_ = std::move(hook); }

    // Pane 0 .. 5 of the status bar; nothing for another index.
    void SetStatusPaneText(int pane, const QString& text);
    QMdiArea* MdiArea() const { return mdi_; }
    QAction* Action(int commandId) const;
    ProgramState State() const;
    // Applies the enable and check rules to every action.
    void RefreshCommandStates();
    // The interval of timer 11 or 12 while it runs; -1 when it does not.
    int TimerInterval(int timerId) const;

    // Posts a message to the frame from any thread (WM_OPEN_UPLOADED_FILE
    // carries `path`, copied); it is handled on the user-interface thread. A
    // relayout or an overall-display refresh is not posted again while one
    // waits.
    static void PostMessage(CMainFrame* frame, int message, const std::string& path = {});

    // Opens a path as a document; one that opened becomes the first of the
    // recent files. Every way in (the open command, a recent file, a dropped
    // file, an uploaded file, the command line, a later start) comes here.
    bool OpenDocument(const std::string& path);
    // Opens paths handed over together (a drop, the command line, a later
    // start): the files refused are told in one message once all were tried.
    void OpenDocuments(const std::vector<std::string>& paths);
    const RecentFileList& RecentFiles() const { return recent_; }

    // The commands that have their work here.
    void OnOpen();
    void OnFileSearch();
    // The recent file at `index` (0-based); one that no longer opens leaves the list.
    void OnOpenRecentFile(size_t index);
    void OnSaveSettings();
    void OnPrintStyle();
    void OnAbout();
    void OnHelp();
    void OnModeChange(int storedModeWanted);
    void OnRealTime();
    void OnStopRealTime();
    void OnToggleDeviceList();
    void OnImportConfig();
    // The overall live display: shown, or made when there is none.
    void OnViewAll();
    QMdiSubWindow* ViewAllFrame() const { return viewAll_; }
    void OnExportConfig();

    // The timers' ticks (public so tests can drive them with their clock).
    void OnBackupTimer();
    void OnAutoSaveTimer();

signals:
    // A message the frame handled (for whoever watches, tests included).
    void messageHandled(int message);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QAction* MakeAction(int commandId, const QString& text);
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    void BuildDockPane();
    void StartTimers();
    void RefreshRecentFiles();
    void HandleMessage(int message, const QString& path);
    // A notice every acquiring instrument may send at any moment: posted
    // once while it waits, and handled at most once an interval (the overall
    // display's period: the values change once a second).
    static constexpr int64_t kNoticeIntervalMs = 1000;
    struct PacedNotice {
        std::atomic<bool> waiting{false};
        NoticePace pace{kNoticeIntervalMs};
    };
    // The pacing of such a message; null for others.
    PacedNotice* Paced(int message);
    // The stop question of the device mode and the stop it asks for; false
    // when the user cancelled.
    bool AskAndStop();
    // The package file the user chose in the file dialog; empty when none.
    std::string ChoosePackage(bool save);

    bool multiDevice_;
    OpenPathFn openPath_;
    AutoSaveLatch autoSaveLatch_;
    AcquisitionHooks hooks_;
    ApplyDeviceList applyDevices_;
    std::function<void(QFileDialog&)> packageDialogHook_;
    std::function<void(QDialog&)> toolDialogHook_;
    QMdiArea* mdi_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QDockWidget* dock_ = nullptr;
    QWidget* deviceList_ = nullptr;
    QLabel* panes_[6] = {};
    QTimer* backupTimer_ = nullptr;
    QTimer* autoSaveTimer_ = nullptr;
    QPointer<QMdiSubWindow> viewAll_;
    QElapsedTimer paceClock_;
    PacedNotice relayout_;
    PacedNotice viewAllRefresh_;
    std::map<int, QAction*> actions_;
    RecentFileList recent_;
    QAction* recentPlaceholder_ = nullptr;  // "最近的文件", shown while the list is empty
    QAction* recentActions_[kRecentFileCount] = {};
};

}  // namespace frame

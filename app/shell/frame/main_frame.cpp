/*
 * Builds the main window and carries its commands to the documents, the settings and the
 * acquisition. Commands are QActions kept in actions_ by id; menus, toolbar and device list share
 * them, and RefreshCommandStates sets them from the snapshot that State() takes. The acquisition
 * is reached through hooks_, whose callbacks are tested before use because they may be unset.
 * Files chosen, searched, dropped or uploaded pass through OpenDocument, which also keeps the
 * recent list. Notices from the instruments enter by PostMessage and are handled later, at a
 * limited pace, in HandleMessage.
 */
#include "shell/frame/main_frame.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <algorithm>
#include <numeric>
#include <vector>

#include "acquisition/analyzer_registry.h"
#include "acquisition/file_extension.h"
#include "controls/desktop_open.h"
#include "settings/app_folders.h"
#include "settings/config_settings.h"
#include "settings/soft_info.h"
#include "shell/frame/about_dialog.h"
#include "shell/frame/background_mdi_area.h"
#include "shell/frame/core/close_rules.h"
#include "shell/frame/core/command_ids.h"
#include "shell/frame/core/package_commands.h"
#include "shell/frame/core/shell_texts.h"
#include "shell/frame/core/status_pane_widths.h"
#include "shell/frame/history_documents.h"
#include "shell/frame/program_icon.h"
#include "shell/frame/save_settings_dialog.h"
#include "shell/frame/toolbar_icons.h"
#include "text/common_texts.h"
#include "text/text_hooks.h"
#include "text/user_prompt.h"
#include "tools/accumulation/report_view.h"
#include "tools/open_preview/open_dialog.h"
#include "tools/search/file_search_dialog.h"
#include "views/dialogs/view_dialogs.h"
#include "views/document/open_refusals.h"
#include "views/document/taveric_view.h"
#include "views/live/view_all_disp.h"
#include "views/print/print_style_pages.h"

namespace frame {
namespace {

QString Str(int id) { return QString::fromStdString(app_text::LoadString(id)); }

// "All History Files|*.A;*.B;|A|*.A||" as the file dialog's "name (*.A *.B);;...".
QString QtFilter(const std::string& filter) {
    // Skipping empty parts drops the closing bars, so names and patterns alternate: "A|*.A;*.B||"
    // gives two parts and the entry "A (*.A *.B)". A last name without a pattern is left out by
    // the loop's bound.
    const QStringList parts = QString::fromStdString(filter).split('|', Qt::SkipEmptyParts);
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        // A name that already shows its patterns ("配置文件(*.ZPK)") does not get them twice.
        const bool shown = parts[i].endsWith("(" + parts[i + 1] + ")");
        entries.push_back(shown ? parts[i] : parts[i] + " (" + patterns.join(' ') + ")");
    }
    return entries.join(";;");
}

// Asked widths in pane order, 2095 pixels together. A row of 1210 leaves 1200 after five gaps of
// 2; if the texts are short enough, the panes asking for 300, 390 and 1000 are then held to 265
// each and the others keep 80, 140 and 185.
constexpr int kPaneWidths[6] = {80, 300, 140, 390, 185, 1000};

// The status bar's panes side by side, each as wide as it asks while the
// window is wide enough; in a narrower window they give way by the rule of
// StatusPaneWidths (the widest first, a text cut last), never making the
// window wider. A pane whose text changes asks for a new layout (QLabel's
// geometry update reaches its parent as a layout request).
class StatusPanes final : public QWidget {
public:
    explicit StatusPanes(QWidget* parent) : QWidget(parent) {}

    // panes_ and asked_ grow together and share one index. The label belongs to this widget as its
    // parent, so the returned pointer is for setting text and style, not for deleting.
    QLabel* Add(const QString& text, int askedWidth) {
        auto* pane = new QLabel(text, this);
        panes_.push_back(pane);
        asked_.push_back(askedWidth);
        return pane;
    }

    QSize sizeHint() const override {
        return {std::accumulate(asked_.begin(), asked_.end(), kGap * static_cast<int>(asked_.size())), PaneHeight()};
    }
    QSize minimumSizeHint() const override { return {0, PaneHeight()}; }

protected:
    bool event(QEvent* event) override {
        // The labels are placed by hand and no QLayout looks after them. Without this a longer
        // text would stay cut until the next resize.
        if (event->type() == QEvent::LayoutRequest) Relayout();
        return QWidget::event(event);
    }
    void resizeEvent(QResizeEvent*) override { Relayout(); }

private:
    static constexpr int kGap = 2;

    int PaneHeight() const {
        int height = 0;
        for (const QLabel* pane : panes_) height = std::max(height, pane->sizeHint().height());
        return height;
    }

    void Relayout() {
        // Besides saving work, this keeps panes_.size() - 1 below from wrapping round on an empty
        // list.
        if (panes_.empty()) return;
        std::vector<int> needed;
        // An empty pane counts as needing nothing, because a label's size hint can include its
        // frame and margins even without text.
        for (const QLabel* pane : panes_) needed.push_back(pane->text().isEmpty() ? 0 : pane->sizeHint().width());
        const int gaps = kGap * static_cast<int>(panes_.size() - 1);
        // The gaps come off before the width is divided. In a very narrow window the difference
        // can be negative, which StatusPaneWidths treats as 0.
        const std::vector<int> widths = StatusPaneWidths(asked_, needed, width() - gaps);
        int x = 0;
        for (size_t i = 0; i < panes_.size(); ++i) {
            panes_[i]->setGeometry(x, 0, widths[i], height());
            x += widths[i] + kGap;
        }
    }

    std::vector<QLabel*> panes_;
    std::vector<int> asked_;
};

}  // namespace

// The order of the build steps matters. BuildMenus comes first so that BuildToolBar finds its
// actions and reuses them, and the connections by Action(id) come after both, since commands such
// as the file search are made only by the toolbar.
CMainFrame::CMainFrame(bool multiDevice, OpenPathFn openPath, Clock clock, QWidget* parent)
    : QMainWindow(parent),
      multiDevice_(multiDevice),
      openPath_(std::move(openPath)),
      autoSaveLatch_(std::move(clock)),
      recent_(RecentFilesProfilePath()) {
    setObjectName("MainFrame");
    setWindowIcon(ProgramIcon());
    paceClock_.start();
    mdi_ = new BackgroundMdiArea(this);
    setCentralWidget(mdi_);
    BuildMenus();
    BuildToolBar();
    connect(Action(kCmdFileSearch), &QAction::triggered, this, &CMainFrame::OnFileSearch);
    // The views' commands on the toolbar go to the active history view.
    for (int id : {kCmdFind, kCmdCursorValue, kCmdPrintPreview, kCmdSplice, kCmdSaveRangeAs, kCmdFileInfo,
                   kCmdExportSheet, kCmdStatistics, kCmdSterilization}) {
        connect(Action(id), &QAction::triggered, this, [this, id] {
            if (CTavericView* view = ActiveHistoryView(*this)) {
                view->OnCommand(id);
            } else if (QMdiSubWindow* child = mdi_->activeSubWindow()) {
                // A report window takes the same command ids as a history view; with neither of
                // them active the command does nothing.
                if (auto* report = qobject_cast<CReportView*>(child->widget())) report->OnCommand(id);
            }
        });
    }
    BuildStatusBar();
    setWindowTitle(ProgramTitle());
    BuildDockPane();
    setAcceptDrops(true);
    StartTimers();
    // The menus and buttons follow the program's state, as the old idle-time
    // updates did.
    auto* refresh = new QTimer(this);
    connect(refresh, &QTimer::timeout, this, &CMainFrame::RefreshCommandStates);
    // Each tick takes a fresh State(), so hooks_.status runs about three times a second and has to
    // be quick.
    refresh->start(300);
    RefreshCommandStates();
}

// Registers the action under its id, which is what makes RefreshCommandStates look after it. A
// second call with the same id would replace the entry and leave the first action out of the
// updates, so look for an existing one with Action() first.
QAction* CMainFrame::MakeAction(int commandId, const QString& text) {
    auto* action = new QAction(text, this);
    action->setData(commandId);
    action->setObjectName(QString::number(commandId));
    actions_[commandId] = action;
    return action;
}

// Gives null for an id that has no action yet. The connect calls in this class rely on the action
// having been made before.
QAction* CMainFrame::Action(int commandId) const {
    const auto found = actions_.find(commandId);
    return found == actions_.end() ? nullptr : found->second;
}

void CMainFrame::BuildMenus() {
    // The menu texts hold their accelerator after a tab, as the resources did.
    const auto item = [this](QMenu* menu, int id) {
        const QString text = QString::fromStdString(app_text::MenuText(id));
        // A text without a tab has an empty second section and so gets no shortcut.
        QAction* action = MakeAction(id, text.section('\t', 0, 0));
        const QString shortcut = text.section('\t', 1, 1);
        if (!shortcut.isEmpty()) action->setShortcut(QKeySequence(shortcut));
        menu->addAction(action);
        return action;
    };
    QMenu* file = menuBar()->addMenu(Str(IDS_MENU_FILE));
    connect(item(file, kCmdOpen), &QAction::triggered, this, &CMainFrame::OnOpen);
    item(file, kCmdSaveRangeAs);
    item(file, kCmdStatistics);
    item(file, kCmdSterilization);
    file->addSeparator();
    // The placeholder and the recent entries are made without MakeAction, so they stay out of
    // actions_. CommandRule therefore never enables the placeholder or disables a recent file.
    recentPlaceholder_ = new QAction(QString::fromStdString(app_text::MenuText(kCmdRecentFile1)), this);
    recentPlaceholder_->setEnabled(false);
    file->addAction(recentPlaceholder_);
    for (size_t i = 0; i < kRecentFileCount; ++i) {
        auto* action = new QAction(this);
        const int id = kCmdRecentFile1 + static_cast<int>(i);
        action->setData(id);
        action->setObjectName(QString::number(id));
        connect(action, &QAction::triggered, this, [this, i] { OnOpenRecentFile(i); });
        file->addAction(action);
        recentActions_[i] = action;
    }
    // Has to wait until the placeholder and the whole recentActions_ array are filled, because it
    // uses them without a check.
    RefreshRecentFiles();
    file->addSeparator();
    // Exit closes the window like its close button, so closeEvent asks its questions here too.
    connect(item(file, kCmdExit), &QAction::triggered, this, &QWidget::close);

    QMenu* realTime = menuBar()->addMenu(Str(IDS_MENU_REALTIME));
    connect(item(realTime, kCmdRealTime), &QAction::triggered, this, &CMainFrame::OnRealTime);
    connect(item(realTime, kCmdStopRealTime), &QAction::triggered, this, &CMainFrame::OnStopRealTime);
    for (int id : {kCmdUpload, kCmdViewAll, kCmdTimeSync}) item(realTime, id);
    connect(Action(kCmdViewAll), &QAction::triggered, this, &CMainFrame::OnViewAll);

    QMenu* settings = menuBar()->addMenu(Str(IDS_MENU_SETTINGS));
    for (int id : {kCmdCommSettings, kCmdDisplayDefaults}) item(settings, id);
    connect(Action(kCmdDisplayDefaults), &QAction::triggered, this, [this] { views::dialogs::EditViewDefaults(this); });
    connect(item(settings, kCmdSaveSettings), &QAction::triggered, this, &CMainFrame::OnSaveSettings);
    connect(item(settings, kCmdViewAllSettings), &QAction::triggered, this, [this] {
        // An open overall display shows the new grid and colours at once.
        if (!views::dialogs::EditViewAllParam(this) || viewAll_ == nullptr) return;
        if (auto* display = qobject_cast<CViewAllDisp*>(viewAll_->widget())) display->TakeSettings();
    });
    connect(item(settings, kCmdPrintStyle), &QAction::triggered, this, &CMainFrame::OnPrintStyle);
    settings->addSeparator();
    QAction* single = item(settings, kCmdSingleMode);
    QAction* multi = item(settings, kCmdMultiMode);
    // A click flips the mark of a checkable action by itself. OnModeChange ends with a refresh
    // that sets both marks by CommandRule again, so they stay right when the same mode is picked
    // or the setting could not be written.
    single->setCheckable(true);
    multi->setCheckable(true);
    connect(single, &QAction::triggered, this, [this] { OnModeChange(0); });
    connect(multi, &QAction::triggered, this, [this] { OnModeChange(1); });

    QMenu* view = menuBar()->addMenu(Str(IDS_MENU_VIEW));
    QAction* deviceList = item(view, kCmdDeviceList);
    deviceList->setCheckable(true);
    connect(deviceList, &QAction::triggered, this, &CMainFrame::OnToggleDeviceList);

    QMenu* help = menuBar()->addMenu(Str(IDS_MENU_HELP));
    connect(item(help, kCmdHelp), &QAction::triggered, this, &CMainFrame::OnHelp);
    connect(item(help, kCmdAbout), &QAction::triggered, this, &CMainFrame::OnAbout);

    for (QMenu* menu : {file, realTime, settings, view, help}) {
        // An opening menu is brought up to date at once instead of showing a state up to 300 ms
        // old.
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::RefreshCommandStates);
    }
}

void CMainFrame::BuildToolBar() {
    toolBar_ = addToolBar(QString());
    toolBar_->setObjectName("128");
    toolBar_->setIconSize(QSize(32, 32));
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    struct Button {
        int command;  // 0: a separator
        int text;
    };
    const Button buttons[] = {
        {kCmdOpen, IDS_TB_OPEN},
        {kCmdFileSearch, IDS_TB_SEARCH},
        {kCmdPrintPreview, IDS_TB_PRINT},
        {kCmdExportSheet, IDS_TB_EXPORT},
        {0, 0},
        {kCmdRealTime, IDS_TB_CONNECT},
        {kCmdStopRealTime, IDS_TB_SAVE},
        {kCmdMonitor, IDS_TB_MONITOR},
        {0, 0},
        {kCmdFileInfo, IDS_TB_INFO},
        {kCmdFind, IDS_TB_FIND},
        {kCmdCursorValue, IDS_TB_CURSOR},
        {kCmdSplice, IDS_TB_SPLICE},
        {0, 0},
        {kCmdAbout, IDS_TB_ABOUT},
    };
    for (const Button& b : buttons) {
        if (b.command == 0) {
            toolBar_->addSeparator();
            continue;
        }
        // A command that is also in a menu keeps its single action, and with it one handler and
        // one enabled state. Only commands found in no menu are made here.
        QAction* action = Action(b.command);
        if (action == nullptr) action = MakeAction(b.command, Str(b.text));
        // The menu's action keeps its menu text; the button shows its own.
        auto* button = new QAction(ToolbarIcon(b.command), Str(b.text), toolBar_);
        button->setData(b.command);
        button->setObjectName(QString("toolbar.%1").arg(b.command));
        // The button is a separate action that passes its click on. Trigger does nothing on a
        // disabled action, so a button cannot get round the command's state.
        connect(button, &QAction::triggered, action, &QAction::trigger);
        // The enabled state travels from command to button only, and just when the command's
        // action reports a change.
        connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
        toolBar_->addAction(button);
    }
}

void CMainFrame::BuildStatusBar() {
    // 0 stands for no caption: the first pane starts empty and is also the one without a sunken
    // frame. The order must match kPaneWidths.
    const int texts[6] = {0, IDS_PANE_DEVICE, IDS_PANE_CHANNELS, IDS_PANE_PERIOD, IDS_PANE_INTERVAL, IDS_PANE_TOTAL};
    auto* panes = new StatusPanes(this);
    for (int i = 0; i < 6; ++i) {
        panes_[i] = panes->Add(texts[i] ? Str(texts[i]) : QString(), kPaneWidths[i]);
        panes_[i]->setObjectName(QString("pane%1").arg(i));
        if (i > 0) panes_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
    statusBar()->addWidget(panes, 1);
}

void CMainFrame::BuildDockPane() {
    dock_ = new QDockWidget(Str(IDS_DEVICE_LIST), this);
    dock_->setObjectName("DockPageBar");
    // An empty stand-in until the acquisition gives the device list.
    deviceList_ = new QWidget(dock_);
    deviceList_->setObjectName("365");
    // Under this policy the widget's own actions form its right-click menu, so adding the commands
    // below is enough to build it.
    deviceList_->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (int id : {kCmdAddPort, kCmdAddDevice, kCmdExpandAll, kCmdCollapseAll, kCmdImportConfig, kCmdExportConfig}) {
        deviceList_->addAction(MakeAction(id, QString::fromStdString(app_text::MenuText(id))));
    }
    connect(Action(kCmdImportConfig), &QAction::triggered, this, &CMainFrame::OnImportConfig);
    connect(Action(kCmdExportConfig), &QAction::triggered, this, &CMainFrame::OnExportConfig);
    dock_->setWidget(deviceList_);
    dock_->setMinimumSize(230, 260);
    addDockWidget(Qt::LeftDockWidgetArea, dock_);
    dock_->setVisible(multiDevice_);
}

// Moves the device commands to the real list and puts it in the dock. The actions belong to the
// frame, so they outlive the old widget deleted here. The new pane must not be null, nor the one
// already in place, since that one is deleted.
void CMainFrame::SetDeviceListPane(QWidget* pane) {
    pane->setObjectName("365");
    for (QAction* action : deviceList_->actions()) pane->addAction(action);
    dock_->setWidget(pane);
    delete deviceList_;
    deviceList_ = pane;
}

void CMainFrame::StartTimers() {
    backupTimer_ = new QTimer(this);
    backupTimer_->setObjectName(QString("timer%1").arg(kBackupSaveTimer));
    connect(backupTimer_, &QTimer::timeout, this, &CMainFrame::OnBackupTimer);
    backupTimer_->start(kBackupSaveIntervalMs);
    autoSaveTimer_ = new QTimer(this);
    autoSaveTimer_->setObjectName(QString("timer%1").arg(kAutoSaveTimer));
    connect(autoSaveTimer_, &QTimer::timeout, this, &CMainFrame::OnAutoSaveTimer);
    // Zeroed first, so a field that LoadSaveParam does not fill reads as 0. The backup timer
    // always runs, the auto-save timer only when Autoflag is set.
    _tagSaveParam param{};
    LoadSaveParam(&param);
    if (param.Autoflag) autoSaveTimer_->start(kAutoSaveIntervalMs);
}

// Returns the interval in milliseconds, or -1 for an unknown id and for a timer that is not
// running.
int CMainFrame::TimerInterval(int timerId) const {
    const QTimer* timer = timerId == kBackupSaveTimer ? backupTimer_
                          : timerId == kAutoSaveTimer ? autoSaveTimer_
                                                      : nullptr;
    return timer != nullptr && timer->isActive() ? timer->interval() : -1;
}

void CMainFrame::OnBackupTimer() {
    // The number tells the acquisition why it saves: 2 from the backup timer, 3 from the auto-save
    // timer.
    if (hooks_.saveAcquiring) hooks_.saveAcquiring(2);
}

void CMainFrame::OnAutoSaveTimer() {
    // The settings are read again on each tick, so a changed AutoTime counts without restarting
    // the timer.
    _tagSaveParam param{};
    LoadSaveParam(&param);
    const bool acquiring = hooks_.status && hooks_.status().acquiring > 0;
    // Tick stands first in the condition so that the latch sees each tick, even while no save
    // callback is set.
    if (autoSaveLatch_.Tick(param.AutoTime, acquiring) && hooks_.saveAcquiring) hooks_.saveAcquiring(3);
}

// Gathers in one snapshot what the command and close rules ask for. Without a status callback the
// port and device figures keep the defaults of ProgramState.
ProgramState CMainFrame::State() const {
    ProgramState state;
    state.multiDevice = multiDevice_;
    state.storedMode = ReadMultiMode() != 0 ? 1 : 0;
    if (hooks_.status) {
        const PortStatus ports = hooks_.status();
        state.busyPorts = ports.busy;
        state.acquiringPorts = ports.acquiring;
        state.portCount = ports.ports;
        state.deviceCount = ports.devices;
    }
    // Hidden or not as the frame decided, also before the frame is first shown.
    state.deviceListVisible = dock_ != nullptr && !dock_->isHidden();
    // Only a view on a file counts here. A live document in the active frame leaves both history
    // flags at their defaults.
    if (const CTavericView* view = ActiveHistoryView(*this);
        view != nullptr && view->Data() && view->Data()->Mode() == acquisition::DataMode::File) {
        state.historyFileActive = true;
        IAnalyzer* analyzer = view->Data()->Analyzer();
        state.historyFileMerges = analyzer != nullptr && analyzer->CanMergeFiles() != 0;
    }
    return state;
}

void CMainFrame::RefreshCommandStates() {
    const ProgramState state = State();
    for (const auto& [id, action] : actions_) {
        const CommandState command = CommandRule(id, state);
        // A change here also reaches the toolbar, whose buttons listen to the action's changed
        // signal.
        action->setEnabled(command.enabled);
        // setChecked emits toggled but not triggered, so a refresh cannot start the handlers,
        // which are connected to triggered.
        if (action->isCheckable()) action->setChecked(command.checked);
    }
}

// A pane number outside 0 to 5 is ignored.
void CMainFrame::SetStatusPaneText(int pane, const QString& text) {
    if (pane >= 0 && pane < 6) panes_[pane]->setText(text);
}

void CMainFrame::OnOpen() {
    const std::string filter = acquisition::g_AnalyzerRegistry().BuildHistoryFilter();
    // A filter without a single "*." pattern offers no file type to choose, so the dialog would be
    // of no use.
    if (filter.find("*.") == std::string::npos) {
        app_text::UserPrompt().Inform(app_text::LoadString(IDS_NO_FILE_FORMAT),
                                      app_text::LoadString(app_text::IDS_NOTE));
        return;
    }
    tools::open_preview::CFileDialogEx dialog(this, QString::fromStdString(GetLastDir()), QtFilter(filter));
    // The hook gets the dialog before it runs, because exec() returns only after it has closed.
    if (toolDialogHook_) toolDialogHook_(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const std::string path = dialog.selectedFiles().front().toStdString();
    // A file whose document refused it has said why; one that reached no
    // document (a name typed, or "all files") says so here.
    if (!OpenDocument(path) &&
        acquisition::g_AnalyzerRegistry().GetDocStringForExt(acquisition::ExtensionOf(path)).empty()) {
        app_text::UserPrompt().Warn(app_text::FormatText(app_text::LoadString(IDS_NO_ANALYZER_READS), {path}),
                                    app_text::LoadString(app_text::IDS_NOTE));
    }
    // Reached also when the file did not open, so the next dialog starts from the same place.
    SaveLastDir(path);
}

void CMainFrame::OnFileSearch() {
    tools::search::CFileSearchDlg dialog([this](const std::string& path) { return OpenDocument(path); },
                                         acquisition::g_AnalyzerRegistry(), this);
    if (toolDialogHook_) toolDialogHook_(dialog);
    dialog.exec();
}

// Only a path that really opened enters the recent list. A failure returns false without a message
// from here, and the caller decides whether more has to be said.
bool CMainFrame::OpenDocument(const std::string& path) {
    if (!openPath_ || !openPath_(path)) return false;
    recent_.Add(path);
    RefreshRecentFiles();
    return true;
}

void CMainFrame::OpenDocuments(const std::vector<std::string>& paths) {
    // It has a name so that it lives until the loop is over and spans the OpenDocument calls; an
    // unnamed temporary would be gone before the first file.
    const views::OpenRefusalBatch batch;
    for (const std::string& path : paths) OpenDocument(path);
}

void CMainFrame::OnOpenRecentFile(size_t index) {
    if (index >= recent_.Paths().size()) return;
    // A copy, not a reference: OpenDocument adds the path to recent_ while still using it, which
    // may move the list's elements.
    const std::string path = recent_.Paths()[index];
    if (OpenDocument(path)) return;
    // A failed open has not touched the list, so index still means the same entry, and the file
    // that no longer opens leaves the menu.
    recent_.Remove(index);
    RefreshRecentFiles();
}

// Brings the fixed set of menu actions in line with the list. With two recent files the first two
// actions show, the rest hide and the placeholder disappears; with none only the placeholder is
// left.
void CMainFrame::RefreshRecentFiles() {
    const std::vector<std::string>& paths = recent_.Paths();
    recentPlaceholder_->setVisible(paths.empty());
    for (size_t i = 0; i < kRecentFileCount; ++i) {
        QAction* action = recentActions_[i];
        action->setVisible(i < paths.size());
        if (i < paths.size()) {
            action->setText(QString::fromStdString(RecentFileMenuText(i, paths[i])));
            action->setToolTip(QString::fromStdString(paths[i]));
        }
    }
}

void CMainFrame::OnPrintStyle() {
    views::print::CSetPrintInfoDlg dialog(this);
    dialog.exec();
}

void CMainFrame::OnSaveSettings() {
    // Stopped first so that no automatic save starts while the dialog is open. The parameters are
    // read again afterwards whether it was accepted or cancelled, and the timer resumes only if
    // Autoflag is set.
    autoSaveTimer_->stop();
    CSaveSetDlg dialog(this);
    dialog.exec();
    _tagSaveParam param{};
    LoadSaveParam(&param);
    // start() on a running timer begins its interval anew, so the next backup comes a full
    // interval after the dialog closes.
    backupTimer_->start(kBackupSaveIntervalMs);
    if (param.Autoflag) autoSaveTimer_->start(kAutoSaveIntervalMs);
}

void CMainFrame::OnAbout() {
    CAboutDlg dialog(this);
    dialog.exec();
}

void CMainFrame::OnHelp() {
    // The path is one argument to the desktop's viewer, blanks and all.
    const std::string path = GetModuleFolder() + app_text::HelpDocFileName();
    // The callback holds its own copy of the path and can therefore run after OnHelp has returned.
    app_controls::OpenInDesktop(path, [path](const std::string& reason) {
        app_text::UserPrompt().Warn(
            app_text::FormatText(app_text::LoadString(IDS_HELP_NOT_OPENED), {path}) + "\n" + reason,
            app_text::LoadString(app_text::IDS_NOTE));
    });
}

void CMainFrame::OnModeChange(int storedModeWanted) {
    // The mode of this run stays; the stored one takes effect at the next start.
    if ((ReadMultiMode() != 0) != (storedModeWanted != 0) &&
        app_settings::TellIfNotWritten(WriteMultiMode(storedModeWanted))) {
        app_text::UserPrompt().Inform(app_text::LoadString(IDS_RESTART_FOR_MODE),
                                      app_text::LoadString(app_text::IDS_NOTE));
    }
    RefreshCommandStates();
}

void CMainFrame::OnRealTime() {
    // The rule is asked again because the action's enabled state can be up to 300 ms old, and a
    // port may have become busy since.
    if (!CommandRule(kCmdRealTime, State()).enabled) return;
    if (hooks_.startRealTime) hooks_.startRealTime();
    RefreshCommandStates();
}

void CMainFrame::OnStopRealTime() {
    if (State().acquiringPorts <= 0) return;
    AskAndStop();
    RefreshCommandStates();
}

// Asks whether to save and then stops the ports of this run's mode. Cancel returns false with
// nothing stopped; Yes and No return true, also when no stop callback is set. The code passed on
// is 1 for saving all ports, 4 for saving the single port and 0 for not saving.
bool CMainFrame::AskAndStop() {
    const bool multi = multiDevice_;
    const app_text::PromptAnswer answer = app_text::UserPrompt().AskYesNoCancel(
        app_text::LoadString(multi ? app_text::IDS_STOP_ALL_SAVE : app_text::IDS_STOP_SINGLE_SAVE),
        app_text::LoadString(app_text::IDS_NOTE));
    if (answer == app_text::PromptAnswer::Cancel) return false;
    const bool save = answer == app_text::PromptAnswer::Yes;
    if (multi && hooks_.stopAllPorts) hooks_.stopAllPorts(save ? 1 : 0);
    if (!multi && hooks_.stopSinglePort) hooks_.stopSinglePort(save ? 4 : 0);
    return true;
}

void CMainFrame::OnImportConfig() {
    if (!CommandRule(kCmdImportConfig, State()).enabled) return;
    const std::string path = ChoosePackage(false);
    if (!path.empty()) ImportConfigPackageFrom(path, applyDevices_);
    RefreshCommandStates();
}

void CMainFrame::OnExportConfig() {
    const std::string path = ChoosePackage(true);
    if (!path.empty()) ExportConfigPackageTo(path);
}

// Serves both directions. Saving allows a name that does not exist yet and appends the package
// suffix when none is typed; opening takes only an existing file. An empty result means that
// nothing was chosen.
std::string CMainFrame::ChoosePackage(bool save) {
    QFileDialog dialog(this, QString::fromStdString(PackageDialogTitle(save)),
                       QString::fromStdString(PackageDialogFolder()), QtFilter(PackageFilter()));
    dialog.setObjectName("packageDialog");
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save) dialog.setDefaultSuffix(QString::fromStdString(PackageExtension()));
    if (packageDialogHook_) packageDialogHook_(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front().toStdString();
}

void CMainFrame::OnViewAll() {
    // At most one overall display exists, and a second request brings the open one forward. The
    // window deletes itself on closing, so viewAll_ has to read null after that for this branch to
    // build a new one.
    if (viewAll_ == nullptr) {
        if (!hooks_.makeViewAll) return;
        auto* child = new QMdiSubWindow;
        child->setAttribute(Qt::WA_DeleteOnClose);
        child->setWidget(hooks_.makeViewAll());
        child->setWindowTitle(Str(IDS_VIEWALL_TITLE));
        mdi_->addSubWindow(child);
        viewAll_ = child;
    }
    viewAll_->showMaximized();
    mdi_->setActiveSubWindow(viewAll_);
}

void CMainFrame::OnToggleDeviceList() {
    // In single-device mode the condition is false whatever the dock shows, so the list stays
    // hidden.
    dock_->setVisible(multiDevice_ && !dock_->isVisible());
    RefreshCommandStates();
}

// Names the two messages that are held to a pace. Others give null and are delivered one by one,
// each with its path.
CMainFrame::PacedNotice* CMainFrame::Paced(int message) {
    switch (message) {
        case WM_DEVLIST_RELAYOUT: return &relayout_;
        case WM_VIEWALL_REFRESH: return &viewAllRefresh_;
        default: return nullptr;
    }
}

// Leaves the work to the frame's own thread, so the caller neither waits nor touches widgets. For
// a paced message exchange(true) sets the flag and tells in one step whether it was set already,
// so of two senders at the same moment only one posts. The frame must exist when this is called.
void CMainFrame::PostMessage(CMainFrame* frame, int message, const std::string& path) {
    // Every instrument sends these once a second or more; one that waits
    // already shows what is current when it is handled.
    if (PacedNotice* paced = frame->Paced(message); paced != nullptr && paced->waiting.exchange(true)) return;
    // The queued call needs its own copy, since the caller's string may be gone when it runs.
    const QString owned = QString::fromStdString(path);
    QMetaObject::invokeMethod(
        frame, [frame, message, owned] { frame->HandleMessage(message, owned); }, Qt::QueuedConnection);
}

void CMainFrame::HandleMessage(int message, const QString& path) {
    if (PacedNotice* paced = Paced(message)) {
        // Too soon after the last one: handled when the interval ends, and
        // what comes meanwhile is that one handling (it stays waiting).
        if (const int64_t wait = paced->pace.WaitMs(paceClock_.elapsed()); wait > 0) {
            // If WaitMs gives 250, the same message is handled 250 ms from now. The path can be
            // left out because neither paced message uses one.
            QTimer::singleShot(static_cast<int>(wait), this, [this, message] { HandleMessage(message, {}); });
            return;
        }
        // Noted before the work is done, so the interval runs from the start of this handling and
        // not from its end.
        paced->pace.Handled(paceClock_.elapsed());
        // A notice sent from here on is posted again.
        paced->waiting.store(false);
    }
    switch (message) {
        case WM_OPEN_UPLOADED_FILE: OpenDocument(path.toStdString()); break;
        case WM_DEVLIST_RELAYOUT: deviceList_->update(); break;
        case WM_VIEWALL_REFRESH:
            // The display may have been closed between the posting of the notice and its handling.
            if (viewAll_ != nullptr) {
                // Nothing acquires any more: the display goes.
                if (!hooks_.status || hooks_.status().acquiring == 0) {
                    viewAll_->close();
                } else if (auto* display = qobject_cast<CViewAllDisp*>(viewAll_->widget())) {
                    display->RefreshValues();
                }
            }
            break;
        // Nothing here acts on the progress message.
        case WM_CLOSE_PROGRESS:
        default: break;
    }
    // Also sent for messages that needed no action. A postponed notice has returned above and
    // reports only once it is really handled.
    emit messageHandled(message);
}

// Closes in two stages, either of which can keep the window open: first the running acquisition,
// then the document frames.
void CMainFrame::closeEvent(QCloseEvent* event) {
    const ProgramState state = State();
    // AskAndStop runs only if the close rule has a question for this mode and number of busy
    // ports. With none the left side is false and the close goes on unasked.
    if (MainFrameCloseQuestion(state.multiDevice, state.busyPorts) != CloseQuestion::None && !AskAndStop()) {
        event->ignore();
        return;
    }
    // A document frame may still refuse (its own question answered Cancel).
    mdi_->closeAllSubWindows();
    // A child window still in the list counts as a refusal. The auto-save timer is stopped only
    // below this point, so it keeps running while the frame stays open.
    if (!mdi_->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    autoSaveTimer_->stop();
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // Takes any drag that carries URLs; which of them are files is sorted out at the drop.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        // URLs that are not local files, such as web addresses, are passed over. If none is left,
        // OpenDocuments gets an empty list and opens nothing.
        if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
    }
    // Accepted before the files are opened, so the answer to the drag source does not depend on
    // whether they open.
    event->acceptProposedAction();
    OpenDocuments(paths);
}

}  // namespace frame

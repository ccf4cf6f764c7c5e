/*
 * Connects the main window's commands with the acquisition control and shows the user what the
 * control reports. Attach installs the hooks through which the frame starts and stops ports, and
 * the device list calls in through hooks of its own. Starts first check the save folders, and
 * uploads or clock settings in single-device mode borrow a temporary port. Failed saves may be
 * reported from another thread, so they are collected under a mutex and told on the window thread.
 * Once the program is ending, messages about lost data go to the error stream instead of a window.
 */
#include "shell/frame/acquisition_shell.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QProgressDialog>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <string>

#include "acquisition/acquisition_texts.h"
#include "acquisition/analyzer_registry.h"
#include "acquisition/instrument.h"
#include "acquisition/port_list_loader.h"
#include "acquisition/save_outcome.h"
#include "devices/clock_sync/clock_sync_run.h"
#include "devices/clock_sync/time_sync_dialog.h"
#include "devices/device_commands.h"
#include "devices/dialogs/comm_settings_dialog.h"
#include "devices/monitor/monitor_dialog.h"
#include "devices/upload/upload_dialog.h"
#include "settings/app_folders.h"
#include "settings/config_settings.h"
#include "shell/frame/connect_progress_dialog.h"
#include "shell/frame/core/close_rules.h"
#include "shell/frame/core/command_ids.h"
#include "shell/frame/core/shell_texts.h"
#include "shell/frame/main_frame.h"
#include "text/common_texts.h"
#include "text/user_prompt.h"
#include "tools/file_info/device_info.h"
#include "views/document/taveric_doc.h"
#include "views/live/view_all_disp.h"

namespace frame {

// control_ receives this object while it is still being built, so its constructor may keep the
// reference but must not call back through it.
AcquisitionShell::AcquisitionShell(bool multiDevice, Clock clock)
    : multiDevice_(multiDevice), clock_(std::move(clock)), control_(*this) {}

AcquisitionShell::~AcquisitionShell() {
    // The device list reads the port list, which goes with this object.
    if (devices_ != nullptr) delete devices_->Pane();
    // The hook set in Attach captures this object, so it is removed before the object goes. Its
    // saving is done here instead.
    SetSaveBeforeExitHook(nullptr);
    // Set before saving, so that a failure on the way out goes to the error stream and opens no
    // window.
    ending_ = true;
    control_.SaveBeforeExit();
}

const acquisition::CAnalyzerRegistry& AcquisitionShell::Registry() const { return acquisition::g_AnalyzerRegistry(); }

void AcquisitionShell::Attach(CMainFrame* frame) {
    // Stored before any hook is installed, since the hooks and dialogs read it as their window. It
    // is read through load() because reports may come from other threads.
    frame_ = frame;
    AcquisitionHooks hooks;
    hooks.status = [this] {
        const acquisition::PortCounts counts = control_.Ports().Counts();
        return PortStatus{
            .busy = counts.busy, .acquiring = counts.acquiring, .ports = counts.ports, .devices = counts.devices};
    };
    hooks.startRealTime = [this] { StartRealTime(); };
    hooks.saveAcquiring = [this](int saveKind) { control_.SaveAcquiring(saveKind); };
    hooks.stopAllPorts = [this](int saveKind) { control_.StopAll(saveKind); };
    hooks.stopSinglePort = [this](int saveKind) { control_.StopSingle(saveKind); };
    hooks.makeViewAll = [this] { return new CViewAllDisp(control_.Ports(), multiDevice_); };
    frame->SetAcquisitionHooks(std::move(hooks));
    frame->SetDeviceListSink([this](const device_db::DeviceList& devices) { LoadDevices(devices); });
    AttachDevices(frame);
    // Ties a menu action to a member function. The rule is asked again when the action fires, as
    // the state may have changed since the action was last enabled or greyed.
    const auto command = [this, frame](int id, void (AcquisitionShell::*run)()) {
        QObject::connect(frame->Action(id), &QAction::triggered, frame, [this, frame, id, run] {
            if (CommandRule(id, frame->State()).enabled) (this->*run)();
        });
    };
    command(kCmdUpload, &AcquisitionShell::Upload);
    command(kCmdTimeSync, &AcquisitionShell::SyncClocks);
    command(kCmdMonitor, &AcquisitionShell::OpenMonitor);
    // However the program ends, what still acquires is kept as a backup.
    SetSaveBeforeExitHook([this] {
        // The same order as in the destructor: mark the end, then save. The wait afterwards lets
        // the connect threads finish before the program goes.
        ending_ = true;
        control_.SaveBeforeExit();
        WaitForStoppingPorts();
    });
}

// Returns once no stopped port has a connect thread left. Callers that reopen the line and the end
// of the program both depend on that.
void AcquisitionShell::WaitForStoppingPorts() {
    acquisition::CModuleList& ports = control_.Ports();
    // A connect thread that has already ended leaves nothing to wait for: it
    // is joined here, and no window shows, however the threads were run.
    ports.DeleteStoppedPorts();
    if (ports.StoppingPorts() == 0) return;
    // A connect thread ends its request under way (one reply wait at most);
    // the user sees why the program has not gone yet.
    QProgressDialog progress(QString::fromStdString(app_text::LoadString(acquisition::IDS_STOPPING)), QString(), 0, 0,
                             frame_.load());
    progress.setObjectName("stoppingProgress");
    if (CMainFrame* frame = frame_.load()) progress.setWindowTitle(frame->windowTitle());
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    progress.show();
    // The window thread goes on painting meanwhile: it looks now and then
    // and never sleeps.
    constexpr int kLookEveryMs = 20;
    QEventLoop waiting;
    QTimer look;
    // Runs on the window thread at each tick: joins the threads that have ended and leaves the
    // loop when none is left.
    QObject::connect(&look, &QTimer::timeout, &waiting, [&] {
        ports.DeleteStoppedPorts();
        if (ports.StoppingPorts() == 0) waiting.quit();
    });
    look.start(kLookEveryMs);
    // Timers and painting go on, but clicks and keys are held back, so no command can start while
    // the ports are going.
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
}

// Returns when all saves of a stop are finished, showing their progress if that takes longer than
// a moment.
void AcquisitionShell::WaitForSaves(acquisition::SaveProgress& saves) {
    // A stop of a few instruments is over before a window could show.
    constexpr std::chrono::milliseconds kShowAfter(150);
    constexpr int kLookEveryMs = 20;
    if (saves.WaitFor(kShowAfter)) return;
    // Asked again at each tick, since the count of finished saves moves on; the wording depends on
    // whether files are written at all.
    const auto label = [&saves] {
        return QString::fromStdString(
            app_text::FormatText(app_text::LoadString(saves.WritesFiles() ? acquisition::IDS_SAVING_AT_STOP
                                                                          : acquisition::IDS_STOPPING_INSTRUMENTS),
                                 {std::to_string(saves.Finished()), std::to_string(saves.Total())}));
    };
    QProgressDialog progress(label(), QString(), 0, saves.Total(), frame_.load());
    progress.setObjectName("savingProgress");
    if (CMainFrame* frame = frame_.load()) progress.setWindowTitle(frame->windowTitle());
    // Not modal: a modal progress window would run the event loop at each
    // step, user input included; the loop below takes none.
    progress.setWindowModality(Qt::NonModal);
    progress.setMinimumDuration(0);
    // Otherwise the dialog would hide itself on reaching the maximum, before the loop has found
    // the saves finished.
    progress.setAutoClose(false);
    progress.setValue(saves.Finished());
    progress.show();
    // The files are written on the ports' save threads; the window thread
    // paints meanwhile and looks how far they are.
    QEventLoop waiting;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &waiting, [&] {
        progress.setValue(saves.Finished());
        progress.setLabelText(label());
        // A wait of zero just asks whether the saves are done and does not block painting.
        if (saves.WaitFor(std::chrono::milliseconds(0))) waiting.quit();
    });
    look.start(kLookEveryMs);
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
    // The end of the program stops every event loop: the rest is waited for
    // here.
    saves.Wait();
}

// Creates the device commands for both modes. The communication settings are offered in either;
// the port and device commands and the pane are set up in multi-device mode alone.
void AcquisitionShell::AttachDevices(CMainFrame* frame) {
    devices_ = std::make_unique<devices::DeviceCommands>(control_.Ports(), *this, GetDeviceDatabasePath(), frame);
    // The frame is the context of the connection, so the handlers are dropped when the frame goes.
    const auto on = [frame](int command, auto handler) {
        QObject::connect(frame->Action(command), &QAction::triggered, frame, handler);
    };
    on(kCmdCommSettings, [this] { devices_->OnCommSettings(); });
    if (!multiDevice_) return;
    on(kCmdAddPort, [this] { devices_->OnAddPort(); });
    on(kCmdAddDevice, [this] { devices_->AddDevice({}); });
    on(kCmdExpandAll, [this] { devices_->SetAllPortsExpanded(1); });
    on(kCmdCollapseAll, [this] { devices_->SetAllPortsExpanded(0); });
    devices::PaneHooks hooks;
    hooks.importConfig = [frame] { frame->OnImportConfig(); };
    hooks.exportConfig = [frame] { frame->OnExportConfig(); };
    hooks.changed = [frame] { frame->RefreshCommandStates(); };
    hooks.start = [this](int portId, int target) { StartFromList(portId, target); };
    // The 1 asks the dialog to show its choice; the single-port path passes 0.
    hooks.upload = [this](int portId, int instrumentId) { RunUpload(1, portId, instrumentId); };
    hooks.timeSync = [this](int portId, int instrumentId) {
        devices::CTimeSyncDlg dialog(control_.Ports(), portId, instrumentId, frame_.load());
        dialog.exec();
    };
    hooks.deviceInfo = [this, frame](int portId, int instrumentId) {
        // The pane hands over ids, not pointers, so port and instrument are looked up at the
        // click. If either is gone, nothing opens.
        acquisition::CQZModule* port = control_.Ports().FindPort(portId);
        acquisition::CQZEquip* instrument = port ? port->FindDevice(instrumentId) : nullptr;
        if (instrument != nullptr) file_info::RunDeviceInfo(frame, *instrument);
    };
    frame->SetDeviceListPane(devices_->MakePane(std::move(hooks), frame));
}

void AcquisitionShell::LoadDevices(const device_db::DeviceList& devices) {
    // The database's ids are unique, so nothing it loaded is refused here.
    acquisition::LoadPortList(control_.Ports(), *this, devices);
    // There is no pane in single-device mode, and none before AttachDevices has run.
    if (devices_ != nullptr && devices_->Pane() != nullptr) devices_->Pane()->LayoutItems();
}

// With several devices, everything configured starts at once and TellStart reports the result.
// With a single one, the settings dialog comes first and cancelling it starts nothing. Both paths
// check the save folders beforehand, so the user hears of an unusable folder before data arrives.
void AcquisitionShell::StartRealTime() {
    if (!SaveFoldersUsable()) return;
    if (multiDevice_) {
        TellStart(control_.StartAll());
        return;
    }
    // The user confirms (and may change) the link and the instrument first;
    // OK keeps them as the defaults of the next start.
    devices::CComSetDlg settings(0, frame_.load());
    if (settings.exec() != QDialog::Accepted) return;
    // A port 1 stopped a moment ago may still hold the line.
    WaitForStoppingPorts();
    if (control_.StartSingle(settings.Link(), settings.Equip()) ==
        acquisition::AcquisitionControl::StartResult::Failed) {
        app_text::UserPrompt().Warn(control_.StartFailureText(), app_text::LoadString(app_text::IDS_NOTE));
    }
}

// The same folder check and messages as a full start, but for the port and target chosen in the
// list.
void AcquisitionShell::StartFromList(int portId, int target) {
    if (!SaveFoldersUsable()) return;
    TellStart(control_.StartPort(portId, target));
}

// A successful start brings up the display of all instruments, and a start with nothing configured
// says so. The notice is looked at after any result, because a start can succeed and still leave
// lines out.
void AcquisitionShell::TellStart(acquisition::AcquisitionControl::StartResult result) {
    switch (result) {
        case acquisition::AcquisitionControl::StartResult::Started:
            if (CMainFrame* frame = frame_.load()) frame->OnViewAll();
            break;
        case acquisition::AcquisitionControl::StartResult::NoneConfigured:
            app_text::UserPrompt().Inform(app_text::LoadString(IDS_NONE_CONFIGURED),
                                          app_text::LoadString(app_text::IDS_NOTE));
            break;
        default: break;
    }
    // Lines the open-files limit left out, told once over the display.
    if (!control_.StartNotice().empty())
        app_text::UserPrompt().Warn(control_.StartNotice(), app_text::LoadString(app_text::IDS_NOTE));
}

// Decides whether a start may go on; false means the user cancelled or a new folder could not be
// stored. The loop checks again after each change, because the folder just chosen may be unusable
// as well.
bool AcquisitionShell::SaveFoldersUsable() {
    using namespace acquisition;
    for (;;) {
        const std::vector<AcquisitionControl::UnusableFolder> unusable = control_.UnusableSaveFolders();
        if (unusable.empty()) return true;
        const AcquisitionControl::UnusableFolder& first = unusable.front();
        const std::string text = UnusableFolderText(first.folder, first.error);
        if (first.backups) {
            // No setting moves the backups: the user knows, and the start goes on.
            app_text::UserPrompt().Warn(text, app_text::LoadString(app_text::IDS_NOTE));
            return true;
        }
        const app_text::PromptAnswer answer = app_text::UserPrompt().AskYesNoCancel(
            text + "\n\n" + app_text::LoadString(IDS_START_OTHER_FOLDER), app_text::LoadString(app_text::IDS_NOTE));
        // Cancel gives up the start, No starts with the folder as it is, and Yes goes on to choose
        // another.
        if (answer == app_text::PromptAnswer::Cancel) return false;
        if (answer == app_text::PromptAnswer::No) return true;
        const std::string folder = ChooseFolder();
        if (folder.empty()) return false;
        // The stored parameters are loaded first so that saving them changes the folder and leaves
        // the rest as it was.
        _tagSaveParam param{};
        LoadSaveParam(&param);
        param.SavePath = folder;
        // Without a stored setting the next round would find the old folder again, so the start
        // ends here once the user has been told.
        if (!app_settings::TellIfNotWritten(SaveSaveParam(&param))) return false;
    }
}

// An empty result means the user chose nothing. Otherwise the path ends in a slash, so a file name
// can be appended: "/data/run" becomes "/data/run/", while "/" stays.
std::string AcquisitionShell::ChooseFolder() {
    std::string folder;
    // A function set here takes the place of the dialog, and its answer gets the same trailing
    // slash.
    if (chooseFolder_) {
        folder = chooseFolder_();
    } else {
        folder = QFileDialog::getExistingDirectory(
                     frame_.load(), QString::fromStdString(app_text::LoadString(acquisition::IDS_CHOOSE_OTHER_FOLDER)),
                     QDir::homePath())
                     .toStdString();
    }
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// An empty result means there is no second attempt: another folder would not help, the user
// declined, or no folder was chosen.
std::string AcquisitionShell::ChooseFolderAfterFailedStop(const std::vector<acquisition::FailedSave>& failures) {
    const acquisition::FailureReport report = acquisition::StopFailuresReport(failures);
    if (!acquisition::AnotherFolderMayHelp(failures)) {
        // No other folder would take what is gone.
        app_text::UserPrompt().WarnWithDetails(report.summary, report.details,
                                               app_text::LoadString(app_text::IDS_ERROR));
        return {};
    }
    const std::string text = report.summary + "\n\n" + acquisition::StopElsewhereQuestion(failures);
    if (app_text::UserPrompt().AskYesNoCancelWithDetails(
            text, report.details, app_text::LoadString(app_text::IDS_ERROR)) != app_text::PromptAnswer::Yes) {
        return {};
    }
    return ChooseFolder();
}

// May be called from a save thread, so it opens no window itself. It stores the failure and queues
// one call to the window thread, which then tells all that have gathered until it takes the list.
void AcquisitionShell::SaveFailedMeanwhile(int portId, int instrumentId, const std::string& instrument,
                                           const acquisition::SaveOutcome& outcome) {
    CMainFrame* frame = frame_.load();
    if (ending_ || frame == nullptr) {
        // Nobody reads a window any more: the error stream keeps the record.
        std::fprintf(stderr, "Taveric: %s\n", acquisition::SaveFailureText(instrument, outcome).c_str());
        return;
    }
    {
        const std::lock_guard lock(failedMutex_);
        failed_.push_back({portId, instrumentId, instrument, outcome});
        // A call is already on its way and will find this entry in the list.
        if (failedPosted_) return;
        failedPosted_ = true;
    }
    // Queued to the thread of context_; Qt drops the call if that object is gone before it runs.
    QMetaObject::invokeMethod(
        context_.get(), [this] { TellFailedMeanwhile(); }, Qt::QueuedConnection);
}

void AcquisitionShell::TellFailedMeanwhile() {
    // A question already open takes these too once it is answered.
    if (telling_ || ending_) return;
    std::vector<acquisition::FailedSave> failures;
    {
        const std::lock_guard lock(failedMutex_);
        // Swapping empties the shared list in one short step. The questions below run without the
        // lock, so save threads can add further failures while the user is reading.
        failures.swap(failed_);
        failedPosted_ = false;
    }
    if (failures.empty()) return;
    telling_ = true;
    const std::string told = acquisition::FailedWhileAcquiringText(failures);
    bool elsewhere = false;
    if (acquisition::AnotherFolderMayHelp(failures)) {
        elsewhere = app_text::UserPrompt().AskYesNoCancel(
                        told + "\n\n" + app_text::LoadString(acquisition::IDS_SAVE_ELSEWHERE),
                        app_text::LoadString(app_text::IDS_ERROR)) == app_text::PromptAnswer::Yes;
    } else {
        // No other folder would take what is gone.
        app_text::UserPrompt().Warn(told, app_text::LoadString(app_text::IDS_ERROR));
    }
    // Asked once for the whole batch. If no folder is chosen, the loop below saves nothing again.
    const std::string folder = elsewhere ? ChooseFolder() : std::string();
    for (const acquisition::FailedSave& failure : failures) {
        // Each failure carries its port and instrument ids and its outcome, which is what the
        // repeated save is given to work from.
        if (!folder.empty())
            control_.Ports().SaveAgainIn(failure.portId, failure.instrumentId, failure.outcome, folder);
    }
    telling_ = false;
    {
        const std::lock_guard lock(failedMutex_);
        if (failed_.empty() || failedPosted_) return;
        failedPosted_ = true;
    }
    QMetaObject::invokeMethod(
        context_.get(), [this] { TellFailedMeanwhile(); }, Qt::QueuedConnection);
}

// Opens its prompt directly and queues nothing, so it has to be called on the window thread.
void AcquisitionShell::TellRefusedRecords(const std::vector<acquisition::RefusedRecords>& refused) {
    const std::string text = acquisition::RefusedRecordsText(refused);
    if (ending_ || frame_.load() == nullptr) {
        std::fprintf(stderr, "Taveric: %s\n", text.c_str());
        return;
    }
    app_text::UserPrompt().Warn(text, app_text::LoadString(app_text::IDS_NOTE));
}

// Lends a tool a port with one instrument, built from the settings the user confirms, and removes
// it afterwards. The tool must be finished when it returns: a pointer to the port or the
// instrument is of no use after that.
void AcquisitionShell::WithSinglePort(const std::function<void()>& tool) {
    using namespace acquisition;
    // Only the link and the address matter to an upload or a clock setting.
    devices::CComSetDlg settings(1, frame_.load());
    if (settings.exec() != QDialog::Accepted) return;
    // The temporary port may use the same line as one just stopped, which has to let go of it
    // first.
    WaitForStoppingPorts();
    CQZModule* port = control_.Ports().AddPort(
        std::make_unique<CQZModule>(*this, kSinglePortId, kSinglePortName, 1, settings.Link()));
    // AddPort gave no port back, so there is nothing to add the instrument to and the tool is not
    // run.
    if (port == nullptr) return;
    port->AddDevice(
        std::make_unique<CQZEquip>(*this, kSingleInstrumentId, kSingleInstrumentName, kSinglePortId, settings.Equip()));
    tool();
    // Frees the fixed id again for the next upload, clock setting or start.
    control_.Ports().DeletePort(kSinglePortId);
}

void AcquisitionShell::Upload() {
    // In multi-device mode uploads start from the device list.
    if (multiDevice_) return;
    WithSinglePort([this] { RunUpload(0, acquisition::kSinglePortId, acquisition::kSingleInstrumentId); });
}

// Runs the dialog to its end before returning, which WithSinglePort relies on when it deletes the
// port. The pointer to the ports in the context stays valid for as long as the dialog lives.
void AcquisitionShell::RunUpload(int showChoice, int portId, int instrumentId) {
    devices::UploadContext context;
    context.ports = &control_.Ports();
    context.multiDevice = multiDevice_;
    // The file is passed to the frame as a message, so the dialog itself need not know about
    // documents.
    context.openFile = [this](const std::string& path) {
        CMainFrame::PostMessage(frame_.load(), WM_OPEN_UPLOADED_FILE, path);
    };
    devices::CComupDlg dialog(showChoice, portId, instrumentId, std::move(context), frame_.load());
    dialog.exec();
}

// With several devices the dialog gets -1 for port and instrument, as the command names neither;
// the list's own hook passes real ids. With a single one the clock is set over a borrowed port and
// the outcome is shown if it has a text.
void AcquisitionShell::SyncClocks() {
    if (multiDevice_) {
        devices::CTimeSyncDlg dialog(control_.Ports(), -1, -1, frame_.load());
        dialog.exec();
        return;
    }
    WithSinglePort([this] {
        const devices::ClockSyncOutcome outcome = devices::SyncClockWaiting(
            control_.Ports(), acquisition::kSinglePortId, acquisition::kSingleInstrumentId, frame_.load());
        if (!outcome.message.empty())
            app_text::UserPrompt().Inform(outcome.message, app_text::LoadString(app_text::IDS_NOTE));
    });
}

void AcquisitionShell::OpenMonitor() {
    // One monitor at a time; a second command while it is open does nothing.
    if (monitor_) return;
    auto* monitor = new devices::CMonitorDlg(frame_.load());
    // The window is shown without exec(), so it outlives this function and has to delete itself on
    // closing.
    monitor->setAttribute(Qt::WA_DeleteOnClose);
    monitor_ = monitor;
    monitor->show();
}

// Turns a notice into a message to the frame: a changed device list asks for a new layout,
// anything else for a refresh of the live display. Without a frame the notice is dropped.
void AcquisitionShell::Post(acquisition::Notice notice) {
    CMainFrame* frame = frame_.load();
    if (frame == nullptr) return;
    CMainFrame::PostMessage(
        frame, notice == acquisition::Notice::DeviceListChanged ? WM_DEVLIST_RELAYOUT : WM_VIEWALL_REFRESH);
}

// Blocks the caller until the connect dialog is closed.
void AcquisitionShell::RunConnectProgress(acquisition::CQZModule& port, acquisition::CQZEquip& instrument) {
    CProgDlg dialog(port, instrument, frame_.load());
    dialog.exec();
}

// The hooks ask at the moment of the call, so a live document sees the current count of busy
// ports. They capture this object, which must outlive the documents that hold them.
LiveCloseHooks AcquisitionShell::LiveHooks() {
    return {.multiDevice = [this] { return multiDevice_; },
            .busyPorts = [this] { return control_.Ports().Counts().busy; },
            .stopSinglePort = [this](int saveKind) { control_.StopSingle(saveKind); }};
}

// Null when no frame is attached, so the caller has to allow for an instrument without a document.
acquisition::ILiveDocument* AcquisitionShell::OpenLiveDocument(acquisition::CQZEquip& instrument) {
    CMainFrame* frame = frame_.load();
    return frame != nullptr ? OpenLiveHistoryDocument(*frame, instrument, LiveHooks()) : nullptr;
}

// The document must be one that OpenLiveDocument returned, because the cast down to CTavericDoc is
// not checked.
void AcquisitionShell::CloseLiveDocument(acquisition::CQZEquip&, acquisition::ILiveDocument* document) {
    if (CMainFrame* frame = frame_.load()) CloseLiveHistoryDocument(*frame, static_cast<CTavericDoc*>(document));
}

// Returns the chosen path, or an empty text when the user cancels. The dialog opens in the last
// used folder with the default name filled in.
std::string AcquisitionShell::AskHistoryPath(const std::string& defaultName, const std::string& extension) {
    const QString ext = QString::fromStdString(extension);
    const QString start = QString::fromStdString(GetLastFolder());
    QString path =
        QFileDialog::getSaveFileName(frame_.load(), QString(), start + "/" + QString::fromStdString(defaultName),
                                     QString("History File(*.%1)").arg(ext));
    // A name typed without the extension would save a file that no analyzer
    // is found for when it is opened again.
    if (!path.isEmpty() && !ext.isEmpty() && QFileInfo(path).suffix().compare(ext, Qt::CaseInsensitive) != 0) {
        // With the extension "abc", "run1" becomes "run1.abc" and "run.1" becomes "run.1.abc",
        // while "run1.ABC" stays as typed because case is ignored.
        path += "." + ext;
    }
    return path.toStdString();
}

}  // namespace frame

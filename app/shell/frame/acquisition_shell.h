#pragma once
// The acquisition inside the main program: its host (Qt timers of the
// user-interface thread, notices posted to the main frame, the progress
// window and the save dialog), the engine with the global port list, and the
// hooks through which the frame's commands and timers and every end of the
// program reach it.
#include <QObject>
#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "acquisition/acquisition_control.h"
#include "acquisition/device_db/device_database.h"
#include "acquisition/engine_host.h"
#include "shell/frame/core/auto_save_latch.h"
#include "shell/frame/history_documents.h"
#include "shell/frame/qt_timer_service.h"

namespace devices {
class DeviceCommands;
}
class QDialog;

namespace frame {

class CMainFrame;

class AcquisitionShell final : public acquisition::EngineHost {
public:
    AcquisitionShell(bool multiDevice, Clock clock);
    ~AcquisitionShell() override;
    AcquisitionShell(const AcquisitionShell&) = delete;
    AcquisitionShell& operator=(const AcquisitionShell&) = delete;

    // Connects the frame's commands and timers, the device commands and the
    // device list (multi-device mode), and the save before exit.
    void Attach(CMainFrame* frame);
    // The ports and instruments of the device database become the port list
    // (at start-up in multi-device mode, and after an import).
    void LoadDevices(const device_db::DeviceList& devices);

    acquisition::AcquisitionControl& Control() { return control_; }
    // What a history document's frame asks of the acquisition when it closes.
    LiveCloseHooks LiveHooks();

    // The real-time command (32772); in single-device mode behind the
    // communication settings dialog, whose Cancel ends it.
    void StartRealTime();
    // The history upload (32813), clock synchronisation (32803) and
    // communication monitor (32843) commands.
    void Upload();
    void SyncClocks();
    void OpenMonitor();

    acquisition::TimerService& Timers() override { return timers_; }
    const acquisition::CAnalyzerRegistry& Registry() const override;
    int64_t Now() const override { return clock_(); }
    bool MultiDevice() const override { return multiDevice_; }
    void Post(acquisition::Notice notice) override;
    void RunConnectProgress(acquisition::CQZModule& port, acquisition::CQZEquip& instrument) override;
    acquisition::ILiveDocument* OpenLiveDocument(acquisition::CQZEquip& instrument) override;
    void CloseLiveDocument(acquisition::CQZEquip& instrument, acquisition::ILiveDocument* document) override;
    std::string AskHistoryPath(const std::string& defaultName, const std::string& extension) override;
    void WaitForSaves(acquisition::SaveProgress& saves) override;
    std::string ChooseFolderAfterFailedStop(const std::vector<acquisition::FailedSave>& failures) override;
    void SaveFailedMeanwhile(int portId, int instrumentId, const std::string& instrument,
                             const acquisition::SaveOutcome& outcome) override;
    void TellRefusedRecords(const std::vector<acquisition::RefusedRecords>& refused) override;

    // How the user chooses a folder for saves; tests answer in its place.
    // Empty: none chosen.
    void SetFolderChooser(std::function<std::string()> chooser) { chooseFolder_ = std::move(chooser); }

private:
    void AttachDevices(CMainFrame* frame);
    // Shows progress while a deleted port's connect thread ends its last
    // request (at program end, and before single-device mode builds its port
    // on the line again), so the program never seems to hang.
    void WaitForStoppingPorts();
    // Single-device mode: port 1 and instrument 1 from the communication
    // settings dialog (link only) for the length of `tool`, then port 1 goes
    // again; Cancel runs nothing.
    void WithSinglePort(const std::function<void()>& tool);
    // The upload dialog over the port list (`showChoice` 1: with the port and
    // instrument boxes, from the device list).
    void RunUpload(int showChoice, int portId, int instrumentId);
    // Multi-device mode: a start from a port's or an instrument's own menu.
    void StartFromList(int portId, int target);
    // What a multi-device start did, told: the overall display once it
    // acquires, why nothing started, the lines the open-files limit left out.
    void TellStart(acquisition::AcquisitionControl::StartResult result);
    // The folders a start saves into, checked before it: the user may choose
    // another save folder or go on; false when the start is cancelled.
    bool SaveFoldersUsable();
    std::string ChooseFolder();
    // The failed saves reported meanwhile, told in one message.
    void TellFailedMeanwhile();

    const bool multiDevice_;
    const Clock clock_;
    QtTimerService timers_;
    std::atomic<CMainFrame*> frame_{nullptr};
    acquisition::AcquisitionControl control_;
    std::unique_ptr<devices::DeviceCommands> devices_;
    QPointer<QDialog> monitor_;  // at most one
    std::function<std::string()> chooseFolder_;
    // What calls queued to the user-interface thread run in: they go with it.
    std::unique_ptr<QObject> context_ = std::make_unique<QObject>();

    // Saves that failed while acquiring, not yet told; the program's end,
    // after which they can only be written to the error stream.
    std::mutex failedMutex_;
    std::vector<acquisition::FailedSave> failed_;  // under failedMutex_
    bool failedPosted_ = false;                    // under failedMutex_
    bool telling_ = false;
    std::atomic<bool> ending_{false};
};

}  // namespace frame

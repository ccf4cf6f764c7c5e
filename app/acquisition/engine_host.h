#pragma once
// What the acquisition engine needs of the program around it: the timers of
// the user-interface thread, the clock, the mode of this run, the analyzer
// registry, and the windows it reaches only through notices and a few
// questions. The program's host (in the shell) posts notices to the main
// frame and asks through dialogs; tests supply their own.
#include <cstdint>
#include <string>
#include <vector>

#include "acquisition/save_outcome.h"
#include "acquisition/save_progress.h"
#include "acquisition/timer_base.h"

namespace acquisition {

class CAnalyzerRegistry;
class CQZModule;
class CQZEquip;

// What ports and instruments tell the windows. Posted from any thread; the
// host delivers them on the user-interface thread.
enum class Notice {
    DeviceListChanged,  // a port or an instrument may have changed state or status
    LiveValues,         // new values or a stop: the overall display repaints
};

// The live document of an instrument in single-device mode, as the views
// subsystem makes it.
class ILiveDocument {
public:
    virtual ~ILiveDocument() = default;
    // New values arrived: the views redraw.
    virtual void RefreshViews() = 0;
};

class EngineHost {
public:
    virtual ~EngineHost() = default;

    virtual TimerService& Timers() = 0;
    virtual const CAnalyzerRegistry& Registry() const = 0;
    // Seconds since 1970 (UTC): the time in the names of saved files.
    virtual int64_t Now() const = 0;
    // Multi-device mode (ports from the device database) or single-device mode.
    virtual bool MultiDevice() const = 0;

    // Any thread.
    virtual void Post(Notice notice) = 0;

    // User-interface thread, single-device mode: shows the progress of the
    // port's connect step (the instrument's progress cell) until the step has
    // ended (the port no longer Connecting()) or the user cancelled it, which
    // sets the instrument's cancel cell. Returns once the step has ended or
    // been cancelled.
    virtual void RunConnectProgress(CQZModule& port, CQZEquip& instrument) = 0;

    // User-interface thread: the live document of an instrument that started
    // in single-device mode; null when none can be made.
    virtual ILiveDocument* OpenLiveDocument(CQZEquip& instrument) = 0;
    virtual void CloseLiveDocument(CQZEquip& instrument, ILiveDocument* document) = 0;

    // User-interface thread: the user chooses where a history file goes (save
    // kind 4); `extension` is the analyzer's, `defaultName` the file-safe date
    // and time of now. Empty: cancelled.
    virtual std::string AskHistoryPath(const std::string& defaultName, const std::string& extension) = 0;

    // User-interface thread: a stop's files are being written, and its
    // instruments' live stores closed, on the ports' save threads. The host
    // shows how far they are and keeps the window painting; it returns once
    // every one is done. Here: it waits.
    virtual void WaitForSaves(SaveProgress& saves) { saves.Wait(); }

    // User-interface thread: the saves of a stop failed for these instruments
    // (of every port it stopped). The host tells the user, in one message,
    // which instruments, which files and why, and where their data was kept
    // (outcome.keptAs), and offers another folder for all of them: the folder
    // chosen, or empty when the user wants none.
    virtual std::string ChooseFolderAfterFailedStop(const std::vector<FailedSave>& failures) = 0;

    // User-interface thread, after a stop that saved (whether or not its
    // files were written): records these instruments acquired that their live
    // stores could not write, so their saved files hold breaks there (those
    // whose files were not saved lost them with no file to tell). The host
    // tells the user once, summed up by reason.
    virtual void TellRefusedRecords(const std::vector<RefusedRecords>& refused) = 0;

    // Any thread: a save failed that no one can be asked about where it ran:
    // a backup or automatic save while the instrument acquires (the host tells
    // the user on the user-interface thread, and may have it written again in
    // another folder through CModuleList::SaveAgainIn), or the backup at the
    // end of the program (the host can only record it).
    virtual void SaveFailedMeanwhile(int portId, int instrumentId, const std::string& instrument,
                                     const SaveOutcome& outcome) = 0;
};

}  // namespace acquisition

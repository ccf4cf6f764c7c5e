#pragma once
// One instrument on a port. It identifies the instrument and reads its
// configuration through the analyzer of its model (on the port's connect
// thread), acquires while the port acquires (the port's consumer thread
// queues a fetch every acquisition period and serves it; timer 20 takes the
// latest values, refreshes the views and checks the values), keeps a
// communication status and a status text for the device list, and writes the
// acquired data as history files.
//
// Threads: Identify runs on the port's connect thread, FetchData on its
// consumer thread, each then the only user of the port's link, and the backup
// and automatic saves on its save thread; everything else runs on the
// user-interface thread. A fetch holds the instrument's fetch lock, and
// stopping takes that lock before it saves, so a save never reads the
// analyzer while a fetch is writing it. A fetch never writes the
// configuration block: the user-interface thread does (timer 20, the views'
// dialogs), through the data manager, which holds the block against the save
// thread meanwhile.
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "acquisition/data_manager.h"
#include "acquisition/history_saving.h"
#include "acquisition/late_answer_window.h"
#include "acquisition/save_outcome.h"
#include "acquisition/servers.h"
#include "settings/config_settings.h"

class CModbusR;

namespace acquisition {

// A save, asked for on the user-interface thread and written there (at a
// stop) or on the port's save thread (backup and automatic saves): the time
// and the save settings are taken when it is asked for.
struct SaveRequest {
    int saveKind = 0;
    int64_t now = 0;
    _tagSaveParam param{};
    // Set: the file to write instead of the kind's own (a failed save tried
    // again in another folder).
    std::string path;
};

class CQZModule;
class EngineHost;
class ILiveDocument;

// Communication status of an instrument.
enum CommStatus : int {
    kCommInterrupted = 4,  // a fetch or the configuration read failed
    kCommOutOfLimits = 5,  // a shown channel's newest value is outside its alarm limits
    kCommNormal = 6,
};

// Results of Identify.
enum IdentifyResult : int {
    kIdentified = 0,
    kNoIdentity = 1,
    kDisabled = 3,
    kWrongState = 4,
    kNoAnalyzer = 5,
    kConfigNotSaved = 6,  // read, but its saved configuration could not be written
    // any other value: the analyzer's configuration-read error
};

// Whether an Identify that failed with `result` failed on the line: the
// instrument did not answer, or its configuration could not be read. Not so
// when it is disabled, busy, of a model no analyzer serves, or when its
// configuration was read but not saved.
bool FailedOnLine(int result);

// The instrument's own logical timer: every second, take the values, refresh
// the views and check the values.
inline constexpr int kDisplayTimer = 20;
inline constexpr unsigned kDisplayPeriodMs = 1000;

// The status setting that disables an instrument.
inline constexpr int kInstrumentDisabled = 1;

// FetchData's answer while a save holds the instrument's data: ask again.
inline constexpr int kFetchDeferred = -1;

class CQZEquip final : public IUnknowServer {
public:
    // `settings`: address, record interval (s), acquisition period (ms),
    // break setting, status and colour.
    CQZEquip(EngineHost& host, int id, std::string name, int portId, const _tagEquipParam& settings);
    ~CQZEquip() override;

    void OnTimer(int logicalId) override;
    int Identify(CModbusR* link) override;

    // Starts acquiring (state 2 to 3): a live store, timer 20, the port's
    // polls every acquisition period, the first fetch queued. 1 started, 0 not.
    int StartDevice();
    // A stop, in three steps (the port's Stop runs them). First it stops
    // acquiring (state 3 to 2, or 0 without a configuration): the live
    // document closes, timer 20 and the polls stop, the fetch under way ends
    // (its waits for a reply are ended at once, so that a silent instrument
    // does not hold the user-interface thread).
    void HaltAcquiring();
    // User-interface thread: the stop's save of the save kind, with the save
    // settings; a file of kind 4 is chosen by the user here. Nothing when
    // nothing is to be written (kind 0, or the choice cancelled: `outcome`
    // says which).
    std::optional<SaveRequest> StopSaveRequest(int saveKind, const _tagSaveParam& param, SaveOutcome* outcome);
    // Any thread (the port's save thread): writes the stop's file; one that
    // failed is kept as a backup at once, before anyone is asked anything
    // (or, when that fails too, the backup last written while acquiring
    // holds what it held).
    SaveOutcome WriteStopSave(const SaveRequest& request);
    // Any thread (the port's save thread): a stop's save that failed written
    // again into `folder` (the port's and instrument's folders below it in
    // multi-device mode, the failed file's name); the outcome, which keeps
    // the backup of the failed one when it fails again.
    SaveOutcome WriteStopSaveIn(const SaveRequest& request, const std::string& folder, const SaveOutcome& failed);
    // Any thread (the port's save thread, once the stop's file is written, or
    // with nothing to write; the user-interface thread once a failed one was
    // told): the live store goes with the analyzer object that holds it, and
    // the saved configuration is opened again.
    void CloseLiveStore();
    // Queues a fetch on the port; 0 when one is already waiting.
    int EnqueueFetch();
    // Takes the instrument's one place in the port's queue: false when a
    // fetch of it waits or runs already.
    bool ClaimFetch() { return _bFetchIdle.exchange(0) != 0; }
    // The port's consumer thread, after SetEquipIdentity: one poll through the
    // analyzer. Nonzero on success; 0 when it failed or the instrument does not
    // acquire; kFetchDeferred, without polling, while a save holds the data.
    int FetchData(CModbusR* link);
    // A queued fetch was dropped unserved (the port's backlog was discarded):
    // the instrument may queue again.
    void FetchDropped() { _bFetchIdle = 1; }

    // The port's save thread: the request's save, only while the instrument
    // still acquires, holding its data meanwhile (the port polls its other
    // instruments). A failure is reported to the host once, until a save of
    // its kind succeeds again; one in another folder (request.path) always.
    SaveOutcome SaveWhileAcquiring(const SaveRequest& request);
    // Where a save that failed goes in another folder: the folder, in
    // multi-device mode the port's and instrument's folders below it, and the
    // failed file's name.
    std::string PathInFolder(const std::string& folder, const std::string& failedPath) const;
    // Deletes the saved configuration files ("CFG<port>-<id>.*").
    int DeleteConfigFiles();
    // Configured channels shown in the views (display state 0 or 1).
    int CountShownChannels() const;

    // Single-device mode: the live document after a start; 0 when none.
    int OpenLiveDocument();
    // The live document's frame closed: the instrument no longer refreshes it.
    void ForgetLiveDocument() { liveDocument_ = nullptr; }

    const std::string& Name() const { return _strName; }
    int PortId() const { return _nPortId; }
    int Address() const { return _nAddr; }
    int RecordInterval() const { return _nReadInt; }
    int AcquisitionPeriod() const { return _nReadFrq; }
    int BreakType() const { return _nBreakType; }
    int StatusSetting() const { return _nStatus; }
    int Colour() const { return _clrBK; }
    bool Disabled() const { return _nStatus == kInstrumentDisabled; }
    const std::string& ConfigName() const { return _strCfgName; }
    const std::string& Identity() const { return _strIdentity; }
    int CommStatus() const { return _nCommStatus.load(); }
    const std::shared_ptr<CDataManager>& Data() const { return _spData; }
    // While acquiring: why the records are not being written (the store's
    // file and the system's reason), as the row says it; empty while they are.
    std::string StoreFaultText() const;
    // Since the start: the records the live store could not write, as
    // seconds, and why the latest was refused.
    RefusedRecords Refused() const;
    unsigned FetchCount() const { return _nFetchCount.load(); }
    int FetchOkCount() const { return _nFetchOk.load(); }

    // After a load: a saved configuration makes the instrument configured.
    bool AdoptSavedConfig();

private:
    CQZModule* Port() const;
    void CheckValues();
    // After a fetch that found its line down or up again: the port's row
    // names a line that does not open, as its connect does, and stops
    // naming it once the line opens.
    void ShowLineOnPort(const CModbusR& link);
    // The row's text for why the instrument's link is down (downCause_).
    std::string DownText(const CModbusR& link, int cause) const;
    // After a fetch: a store that stopped or started taking the records again
    // is told once, on the row and in the overall display.
    void ShowStoreFault();
    void RefreshViews();
    void CloseLiveDocument();
    int IdentifyFailed(int result);
    SaveOutcome WriteHistory(const SaveRequest& request);
    SaveOutcome WriteFile(SaveOutcome outcome, const TimeRange& range);
    const std::string& PortName() const;

    EngineHost& host_;
    const std::string _strName;
    const int _nPortId;
    const int _nAddr;
    const int _nReadInt;
    const int _nReadFrq;
    const int _nBreakType;
    const int _nStatus;
    const int _clrBK;
    const std::string _strCfgName;  // "CFG<port id>-<instrument id>"
    std::string _strIdentity;       // written by the connect thread while the state is 1

    std::atomic<int> _bFirst{1};      // no fetch has succeeded since the start
    std::atomic<int> _bFetchIdle{1};  // no fetch of this instrument waits in the queue
    std::atomic<int> _nCommStatus{kCommNormal};
    std::atomic<unsigned> _nFetchCount{0};
    std::atomic<int> _nFetchOk{0};
    std::mutex fetchMutex_;  // held by a fetch and by a save
    // Under fetchMutex_: when this acquisition's backup was last written;
    // empty while none was. A stop's backup that fails leaves that one whole.
    std::optional<int64_t> backedUpAt_;
    // Save kinds (bit 1 << kind) whose failure while acquiring was reported
    // and has not been followed by a success.
    std::atomic<unsigned> failingMeanwhile_{0};

    mutable std::mutex storeFaultMutex_;
    std::string storeFault_;     // under storeFaultMutex_
    FileFault storeFaultShown_;  // under storeFaultMutex_: what storeFault_ tells
    // Under storeFaultMutex_: the descriptors held whenever the store began
    // to refuse records for want of them, since the start.
    DescriptorsAtRefusal refusedWith_;
    // Consumer thread: why the row says the instrument's link is down (the
    // line's open error; kNoAnswerCause: it did not answer on a working line;
    // kLateCause: it answered, later than its wait).
    static constexpr int kNoAnswerCause = -1;
    static constexpr int kLateCause = -2;
    int downCause_ = kNoAnswerCause;
    // Consumer thread: whether a failed poll met an instrument that answers, late.
    LateAnswerWindow lateAnswers_;

    std::shared_ptr<CDataManager> _spData;
    ILiveDocument* liveDocument_ = nullptr;  // single-device mode, while acquiring
};

}  // namespace acquisition

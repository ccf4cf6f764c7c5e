#include "acquisition/port.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "acquisition/acquisition_texts.h"
#include "acquisition/engine_host.h"
#include "acquisition/history_saving.h"
#include "acquisition/instrument.h"
#include "acquisition/link_failure.h"
#include "acquisition/link_pace.h"

namespace acquisition {
namespace {

// The single-device port's one instrument.
constexpr int kSingleDeviceInstrument = 1;

}  // namespace

// A save request with the instruments that acquired when it was asked for:
// the save thread never walks the port's instrument list, which the
// user-interface thread owns.
struct CQZModule::PortSave {
    SaveRequest request;
    std::vector<CQZEquip*> instruments;
};

CQZModule::CQZModule(EngineHost& host, int id, std::string name, int autoStart, const CModbusR::_tagCommParam& param)
    : IModule(host.Timers(), id),
      host_(host),
      _strName(std::move(name)),
      _param(param),
      _bAutoStart(autoStart),
      _link(&_param) {}

CQZModule::~CQZModule() {
    // Whoever deletes a port stops it first; should that be missed, its
    // threads still end here, before the instruments and the link they use.
    CancelConnect();
    JoinConnectThread();
    StopConsumer();
}

CQZEquip* CQZModule::FindDevice(int id) const { return static_cast<CQZEquip*>(FindChild(id)); }

CQZEquip& CQZModule::AsDevice(IUnknowServer& child) { return static_cast<CQZEquip&>(child); }

bool CQZModule::RemoveDevice(int id) {
    const int state = State();
    if (state == kStateConnecting || state == kStateAcquiring || Connecting()) return false;
    return RemoveChild(id);
}

bool CQZModule::Selects(int target, const CQZEquip& instrument) {
    return target <= kAllInstruments || TargetOf(instrument.Id()) == target;
}

int CQZModule::AddDevice(std::unique_ptr<CQZEquip> instrument) {
    CQZEquip* added = static_cast<CQZEquip*>(AddChild(std::move(instrument)));
    if (added == nullptr) return 0;
    if (!_bAutoStart && added->State() == kStateIdle && !added->AdoptSavedConfig()) {
        added->_nState = kStateIdle;
        added->SetStatusText(IDS_NO_CONFIG);
    }
    return 1;
}

int CQZModule::Connect(int target) {
    SetStatusText(std::string());
    _nConnectTarget = target;
    if (State() != kStateIdle && State() != kStateConfigured) return 0;
    // A connect thread that has ended is still to be joined.
    JoinConnectThread();
    ForEachDevice([target](CQZEquip& instrument) {
        if (Selects(target, instrument)) instrument._bCancel = 0;
    });
    if (host_.MultiDevice()) SetStatusText(IDS_CONNECTING);
    _nState = kStateConnecting;
    connectRunning_ = true;
    connectThread_ = std::thread(&CQZModule::ConnectThread, this);

    if (!host_.MultiDevice()) {
        if (CQZEquip* instrument = FindDevice(kSingleDeviceInstrument)) {
            host_.RunConnectProgress(*this, *instrument);
            if (instrument->_bCancel != 0 || instrument->State() != kStateConfigured) return 0;
        }
    }
    SetTimer(kConnectWatchTimer, kConnectWatchPeriodMs);
    return 1;
}

void CQZModule::ConnectThread() {
    const int opened = _link.IsOpen() ? CModbusR::kOpened : _link.OpenModbusR();
    bool success = false;
    // Why instruments failed: on the line, or else the first other cause
    // that has a text (a configuration that could not be saved).
    bool failedOnLine = false;
    std::string otherCause;
    if (opened == CModbusR::kOpened) {
        SetStatusText(std::string());
        success = true;
        const int target = _nConnectTarget.load();
        ForEachDevice([&](CQZEquip& instrument) {
            if (!Selects(target, instrument)) return;
            // A stop since the connect began cancels what is still to come.
            if (instrument._bCancel != 0) {
                success = false;
                return;
            }
            const int result = instrument.Identify(&_link);
            if (result == kIdentified) return;
            success = false;
            if (FailedOnLine(result)) {
                failedOnLine = true;
            } else if (result == kConfigNotSaved && otherCause.empty()) {
                otherCause = instrument.StatusText();
            }
        });
        if (host_.MultiDevice()) {
            // An instrument that kept its saved configuration keeps the port usable.
            ForEachDevice([&](CQZEquip& instrument) {
                if (instrument.State() != kStateIdle) success = true;
            });
        }
    }
    {
        // A stop that came meanwhile is finished here; the port never shows
        // the connect's outcome in between.
        const std::lock_guard lock(connectEndMutex_);
        if (stopping_) {
            FinishStopAfterConnect();
        } else {
            if (const std::string failed = LinkOpenFailureText(_link, opened); !failed.empty()) SetStatusText(failed);
            // The line is blamed only when it failed; a line that worked
            // names what failed instead, or says nothing.
            if (opened == CModbusR::kOpened && !success) {
                if (failedOnLine) {
                    SetStatusText(IDS_REALTIME_FAILED);
                } else {
                    SetStatusText(otherCause);
                }
            }
            _nState = success ? kStateConfigured : kStateFailed;
        }
        connectRunning_ = false;
    }
    host_.Post(Notice::DeviceListChanged);
}

void CQZModule::FinishStopAfterConnect() {
    _link.CloseModbusR();
    SetStatusText(std::string());
    _nState = kStateIdle;
    stopping_ = false;
}

void CQZModule::OnTimer(int logicalId) {
    if (logicalId != kConnectWatchTimer || Connecting()) return;
    JoinConnectThread();
    host_.Post(Notice::DeviceListChanged);
    switch (State()) {
        case kStateFailed: Stop(kSaveNone, kAllInstruments); break;
        case kStateConfigured:
            if (!_bAutoStart) {
                KillTimer(kConnectWatchTimer);
                _link.CloseModbusR();
            } else if (Start(kAllInstruments) != 0) {
                KillTimer(kConnectWatchTimer);
            }
            break;
        default: break;
    }
}

int CQZModule::Start(int target) {
    if (State() == kStateConnecting || Connecting()) return 0;
    ForEachDevice([&](CQZEquip& instrument) {
        if (target != kAllInstruments) {
            if (Selects(target, instrument)) instrument.StartDevice();
        } else if (instrument.State() == kStateConfigured) {
            if (instrument.StartDevice() != 0 && !host_.MultiDevice()) instrument.OpenLiveDocument();
        }
    });
    if (!consumerThread_.joinable()) {
        {
            const std::lock_guard lock(wakeMutex_);
            stopConsumer_ = false;
        }
        reopenLink_ = false;
        _nState = kStateAcquiring;
        consumerThread_ = std::thread(&CQZModule::ConsumerThread, this);
        saver_.Start();
    }
    host_.Post(Notice::DeviceListChanged);
    host_.Post(Notice::LiveValues);
    return 1;
}

void CQZModule::Enqueue(CQZEquip* instrument) {
    queue_.Push(instrument);
    // Taking the lock orders the push before the consumer's next look.
    { const std::lock_guard lock(wakeMutex_); }
    wake_.notify_one();
}

void CQZModule::SchedulePolls(CQZEquip& instrument, unsigned periodMs) {
    const std::chrono::milliseconds period(periodMs);
    {
        const std::lock_guard lock(wakeMutex_);
        PolledInstrument entry{&instrument, PollPace(period), PollClock::now() + period};
        if (PolledInstrument* known = FindPolled(&instrument)) {
            *known = entry;
        } else {
            polled_.push_back(entry);
        }
    }
    wake_.notify_one();
}

bool CQZModule::StopPolling(const CQZEquip& instrument) {
    std::unique_lock lock(wakeMutex_);
    const PolledInstrument* entry = FindPolled(&instrument);
    const std::chrono::milliseconds healthy = entry != nullptr ? entry->pace.StopWait() : std::chrono::milliseconds(0);
    std::erase_if(polled_, [&](const PolledInstrument& polled) { return polled.instrument == &instrument; });
    if (pollEnded_.wait_for(lock, healthy, [&] { return polling_ != &instrument; })) return false;
    if (pollCut_) return false;
    _link.AbandonWaits();
    pollCut_ = true;
    ++cutPolls_;
    return true;
}

int CQZModule::CutPolls() const {
    const std::lock_guard lock(wakeMutex_);
    return cutPolls_;
}

bool CQZModule::NotAnswering(const CQZEquip& instrument) const {
    const std::lock_guard lock(wakeMutex_);
    const PolledInstrument* entry = FindPolled(&instrument);
    return entry != nullptr && entry->pace.NotAnswering();
}

CQZModule::PolledInstrument* CQZModule::FindPolled(const CQZEquip* instrument) {
    const auto found = std::find_if(polled_.begin(), polled_.end(),
                                    [&](const PolledInstrument& entry) { return entry.instrument == instrument; });
    return found == polled_.end() ? nullptr : &*found;
}

const CQZModule::PolledInstrument* CQZModule::FindPolled(const CQZEquip* instrument) const {
    return const_cast<CQZModule*>(this)->FindPolled(instrument);
}

void CQZModule::QueueDuePolls(PollClock::time_point now) {
    const auto queue = [&](PolledInstrument& entry) {
        // An instrument whose fetch still waits or runs lets this turn pass.
        if (entry.instrument->ClaimFetch()) queue_.Push(entry.instrument);
        const auto interval = entry.pace.Interval();
        entry.due += interval;
        // A turn missed is not made up with a burst.
        if (entry.due <= now) entry.due = now + interval;
    };
    for (PolledInstrument& entry : polled_) {
        if (entry.due <= now && !entry.pace.Paced()) queue(entry);
    }
    // A not-answering instrument's try waits for the line to be idle, with
    // room for it.
    for (PolledInstrument& entry : polled_) {
        if (entry.due > now || !entry.pace.Paced() || !bounds_) continue;
        const std::optional<LineRoom> idle =
            queue_.Size() == 0 ? std::optional<LineRoom>(RoomFor(entry, now)) : std::nullopt;
        if (entry.pace.BeginsNow(*bounds_, idle,
                                 std::chrono::duration_cast<std::chrono::milliseconds>(now - entry.due)))
            queue(entry);
    }
}

CQZModule::PollClock::time_point CQZModule::NextLook(PollClock::time_point now) const {
    PollClock::time_point next = PollClock::time_point::max();
    for (const PolledInstrument& entry : polled_) {
        // A try waiting for room is looked at again when others' polls are
        // due, and begins at the latest when it has waited long enough.
        next = std::min(next, entry.due > now ? entry.due : entry.due + entry.pace.RoomWait());
    }
    return next;
}

LineRoom CQZModule::RoomFor(const PolledInstrument& entry, PollClock::time_point now) const {
    std::vector<LineLoad> answering;
    for (const PolledInstrument& other : polled_) {
        const int waitMs = other.pace.LearnedWaitMs(*bounds_);
        if (&other == &entry || other.pace.Paced() || waitMs == 0) continue;
        const auto untilDue = std::chrono::duration_cast<std::chrono::milliseconds>(other.due - now);
        answering.push_back({.period = other.pace.Period(),
                             .recordMs = std::max(1, other.instrument->RecordInterval()) * 1000,
                             .pollMs = other.pace.PollMs(),
                             .waitMs = waitMs,
                             .untilDueMs = static_cast<int>(std::max<int64_t>(untilDue.count(), 0))});
    }
    return RoomOf(answering);
}

void CQZModule::ConsumerThread() {
    std::unique_lock lock(wakeMutex_);
    while (!stopConsumer_) {
        QueueDuePolls(PollClock::now());
        if (queue_.Size() == 0) {
            const PollClock::time_point next = NextLook(PollClock::now());
            if (next == PollClock::time_point::max()) {
                wake_.wait(lock);
            } else {
                wake_.wait_until(lock, next);
            }
            continue;
        }
        lock.unlock();
        std::vector<CQZEquip*> discarded;
        const std::optional<CQZEquip*> item = queue_.Pop(&discarded);
        for (CQZEquip* dropped : discarded) dropped->FetchDropped();
        if (item) HandleItem(*item);
        lock.lock();
        wake_.wait_for(lock, std::chrono::milliseconds(kConsumerPauseMs), [this] { return stopConsumer_; });
    }
}

int CQZModule::HandleItem(CQZEquip* instrument) {
    if (reopenLink_) {
        // A stop ended the waits of the poll before: the link waits again
        // once it is opened again.
        reopenLink_ = false;
        _link.ReopenModbusR();
    }
    _link.SetEquipIdentity(instrument->Address(), instrument->RecordInterval());
    PrepareLinkFor(instrument);
    const PollClock::time_point began = PollClock::now();
    const int result = instrument->FetchData(&_link);
    // The pause after it is the line's too.
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(PollClock::now() - began) +
                      std::chrono::milliseconds(kConsumerPauseMs);
    {
        const std::lock_guard lock(wakeMutex_);
        polling_ = nullptr;
        reopenLink_ = std::exchange(pollCut_, false);
    }
    pollEnded_.notify_all();
    // Its data is being saved: it waits behind the others.
    if (result == kFetchDeferred) {
        queue_.Push(instrument);
    } else {
        LearnFromPoll(instrument, result, static_cast<int>(took.count()));
    }
    UnpaceLink(_link);
    return result;
}

void CQZModule::PrepareLinkFor(CQZEquip* instrument) {
    const ReplyWaitBounds bounds = OwnWaitBounds(_link, _param.CommSleep);
    const std::lock_guard lock(wakeMutex_);
    bounds_ = bounds;
    polling_ = instrument;
    PolledInstrument* entry = FindPolled(instrument);
    if (entry == nullptr) return;
    PaceLink(_link, entry->pace, bounds, RoomFor(*entry, PollClock::now()));
}

void CQZModule::LearnFromPoll(CQZEquip* instrument, int result, int tookMs) {
    const std::lock_guard lock(wakeMutex_);
    PolledInstrument* entry = FindPolled(instrument);
    if (entry == nullptr) return;  // stopped meanwhile
    const bool wasPaced = entry->pace.Paced();
    LearnFromLink(_link, entry->pace, result != 0, tookMs);
    // Paced down or back to its period from now.
    if (entry->pace.Paced() || wasPaced) entry->due = PollClock::now() + entry->pace.Interval();
}

// One instrument's save at a stop: written on the save thread into
// `outcome`, which the user-interface thread reads once every save is done.
struct CQZModule::PortStop {
    struct Save {
        CQZEquip* instrument;
        std::optional<SaveRequest> request;
        SaveOutcome outcome;
        bool storeClosed = false;
        RefusedRecords refused;
    };
    std::vector<std::unique_ptr<Save>> saves;  // in instrument order; their places stay put
    bool othersBusy = false;
};

int CQZModule::Stop(int saveKind, int target, std::vector<SaveOutcome>* outcomes) {
    if (State() == kStateIdle) return 0;
    StopPorts({this}, saveKind, target, outcomes);
    return 1;
}

void CQZModule::StopPorts(const std::vector<CQZModule*>& ports, int saveKind, int target,
                          std::vector<SaveOutcome>* outcomes) {
    if (ports.empty()) return;
    _tagSaveParam param{};
    // Read once for every instrument of every port.
    if (saveKind != kSaveNone) LoadSaveParam(&param);
    SaveProgress progress(saveKind != kSaveNone);
    std::vector<std::pair<CQZModule*, PortStop>> stops;
    stops.reserve(ports.size());
    for (CQZModule* port : ports) {
        stops.emplace_back(port, PortStop{});
        if (!port->BeginStop(saveKind, target, param, progress, stops.back().second)) stops.pop_back();
    }
    EngineHost& host = ports.front()->host_;
    if (progress.Total() > 0) host.WaitForSaves(progress);
    // The save jobs point into `stops`: none may outlive it.
    progress.Wait();
    TellFailedStops(host, stops, saveKind);
    TellRefusedRecords(host, stops, saveKind);
    for (auto& [port, stop] : stops) port->FinishStop(stop, outcomes);
}

void CQZModule::TellRefusedRecords(EngineHost& host, const std::vector<std::pair<CQZModule*, PortStop>>& stops,
                                   int saveKind) {
    // Only a stop that saves has a user to tell what its files lack.
    if (saveKind != kSaveOnStop && saveKind != kSaveChosen) return;
    std::vector<RefusedRecords> refused;
    for (const auto& [port, stop] : stops) {
        for (const auto& save : stop.saves) {
            if (!save->request || save->refused.seconds == 0) continue;
            refused.push_back(save->refused);
            // After the user was asked about a failed save: written
            // elsewhere, or in no file of the stop.
            refused.back().saved = save->outcome.result == SaveOutcome::Result::Written;
        }
    }
    if (!refused.empty()) host.TellRefusedRecords(refused);
}

void CQZModule::TellFailedStops(EngineHost& host, std::vector<std::pair<CQZModule*, PortStop>>& stops, int saveKind) {
    // What failed, while the live stores still hold the data.
    std::vector<std::pair<CQZModule*, PortStop::Save*>> failed;
    for (auto& [port, stop] : stops) {
        for (const auto& save : stop.saves) {
            if (save->outcome.Failed()) failed.emplace_back(port, save.get());
        }
    }
    while (!failed.empty()) {
        std::vector<FailedSave> failures;
        for (const auto& [port, save] : failed) {
            failures.push_back({port->Id(), save->instrument->Id(), save->instrument->Name(), save->outcome});
        }
        if (saveKind == kSaveBackup) {
            // Only the end of the program saves a stopping instrument as a
            // backup: there is no one to ask any more.
            for (const FailedSave& failure : failures)
                host.SaveFailedMeanwhile(failure.portId, failure.instrumentId, failure.instrument, failure.outcome);
            return;
        }
        // The windows show the instruments stopped while the user reads.
        host.Post(Notice::DeviceListChanged);
        host.Post(Notice::LiveValues);
        const std::string folder = host.ChooseFolderAfterFailedStop(failures);
        // A store whose file is gone fails in any folder: it was told.
        std::erase_if(failed, [](const auto& one) { return one.second->outcome.storeLost; });
        if (folder.empty() || failed.empty()) return;
        SaveProgress again(true);
        for (auto& [port, save] : failed) {
            again.Add();
            port->saver_.Post([save = save, folder, &again] {
                save->outcome = save->instrument->WriteStopSaveIn(*save->request, folder, save->outcome);
                again.Done();
            });
        }
        host.WaitForSaves(again);
        again.Wait();
        std::erase_if(failed, [](const auto& one) { return !one.second->outcome.Failed(); });
    }
}

bool CQZModule::BeginStop(int saveKind, int target, const _tagSaveParam& param, SaveProgress& progress,
                          PortStop& stop) {
    if (State() == kStateIdle) return false;
    stopUnderWay_ = true;
    const bool connecting = Connecting();
    ForEachDevice([&](CQZEquip& instrument) {
        const int state = instrument.State();
        if (!Selects(target, instrument) && (state == kStateConnecting || state == kStateAcquiring))
            stop.othersBusy = true;
    });
    // Nothing of the port goes on, so neither does its watch.
    if (!stop.othersBusy) KillTimer(kConnectWatchTimer);
    ForEachDevice([&](CQZEquip& instrument) {
        if (!Selects(target, instrument)) return;
        if (connecting || instrument.State() == kStateConnecting) instrument._bCancel = 1;
        if (instrument.State() != kStateAcquiring || instrument.Disabled()) return;
        instrument.HaltAcquiring();
        auto save = std::make_unique<PortStop::Save>();
        save->instrument = &instrument;
        save->refused = instrument.Refused();
        save->request = instrument.StopSaveRequest(saveKind, param, &save->outcome);
        // The file, and the live store closed after it, on the save thread:
        // both take their time per instrument, and the ports do theirs at once.
        progress.Add();
        saver_.Start();
        saver_.Post([save = save.get(), &progress] {
            if (save->request) save->outcome = save->instrument->WriteStopSave(*save->request);
            // One that failed keeps its store until the user has been asked.
            if (!save->outcome.Failed()) {
                save->instrument->CloseLiveStore();
                save->storeClosed = true;
            }
            progress.Done();
        });
        stop.saves.push_back(std::move(save));
    });
    // Nothing of the port acquires any more: its consumer thread ends
    // meanwhile, and is joined once the saves are done.
    if (!stop.othersBusy) AskConsumerToStop();
    return true;
}

void CQZModule::FinishStop(PortStop& stop, std::vector<SaveOutcome>* outcomes) {
    for (const auto& save : stop.saves) {
        // A failed save was told (and written again where the user chose):
        // its store closes now.
        if (!save->storeClosed) save->instrument->CloseLiveStore();
        if (outcomes != nullptr) outcomes->push_back(save->outcome);
    }
    if (!stop.othersBusy && !HandStopToConnectThread()) {
        JoinConnectThread();
        StopConsumer();
        ReleaseQueue();
        _link.CloseModbusR();
        _nState = kStateIdle;
    }
    stopUnderWay_ = false;
    host_.Post(Notice::DeviceListChanged);
    host_.Post(Notice::LiveValues);
}

int CQZModule::SaveAcquiringDevices(int saveKind, const _tagSaveParam& param) {
    if ((saveKind != kSaveBackup && saveKind != kSaveAutomatic) || State() != kStateAcquiring ||
        !consumerThread_.joinable())
        return 0;
    PortSave save;
    save.request.saveKind = saveKind;
    save.request.now = host_.Now();
    save.request.param = param;
    ForEachDevice([&save](CQZEquip& instrument) {
        if (instrument.State() == kStateAcquiring) save.instruments.push_back(&instrument);
    });
    HandToSaver(std::move(save));
    return 1;
}

int CQZModule::SaveDeviceTo(int instrumentId, int saveKind, const std::string& path) {
    CQZEquip* instrument = FindDevice(instrumentId);
    if (instrument == nullptr || instrument->State() != kStateAcquiring || !consumerThread_.joinable()) return 0;
    PortSave save;
    save.request.saveKind = saveKind;
    save.request.now = host_.Now();
    save.request.path = path;
    LoadSaveParam(&save.request.param);
    save.instruments.push_back(instrument);
    HandToSaver(std::move(save));
    return 1;
}

void CQZModule::HandToSaver(PortSave save) {
    saver_.Post([save = std::move(save)] {
        for (CQZEquip* instrument : save.instruments) instrument->SaveWhileAcquiring(save.request);
    });
}

bool CQZModule::HandStopToConnectThread() {
    const std::lock_guard lock(connectEndMutex_);
    if (!connectRunning_) return false;
    // No consumer runs while the port connects: the connect thread is all
    // there is to end.
    CancelConnect();
    stopping_ = true;
    SetStatusText(IDS_STOPPING);
    return true;
}

void CQZModule::CancelConnect() {
    if (!Connecting()) return;
    ForEachDevice([](CQZEquip& instrument) { instrument._bCancel = 1; });
    // The request under way fails at once instead of waiting out its reply
    // time; nothing is asked after it. The link is closed (and so waits
    // again when it is next opened) by the connect thread's end.
    _link.AbandonWaits();
}

void CQZModule::JoinConnectThread() {
    if (connectThread_.joinable()) connectThread_.join();
}

void CQZModule::AskConsumerToStop() {
    if (!consumerThread_.joinable()) return;
    {
        const std::lock_guard lock(wakeMutex_);
        stopConsumer_ = true;
    }
    wake_.notify_all();
    // Its instruments have stopped: what it may still wait for (the link
    // opened again after a cut poll) ends at once; whoever starts the port
    // again opens the link again.
    _link.AbandonWaits();
}

void CQZModule::StopConsumer() {
    if (!consumerThread_.joinable()) return;
    AskConsumerToStop();
    consumerThread_.join();
    // Saves still waiting are not written: whoever stops saves as it chose.
    saver_.Stop();
}

void CQZModule::ReleaseQueue() {
    for (CQZEquip* instrument : queue_.TakeAll()) instrument->FetchDropped();
}

}  // namespace acquisition

#include "acquisition/port.h"

#include <chrono>
#include <vector>

#include "acquisition/acquisition_texts.h"
#include "acquisition/engine_host.h"
#include "acquisition/history_saving.h"
#include "acquisition/instrument.h"
#include "acquisition/link_failure.h"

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
    if (opened == CModbusR::kOpened) {
        SetStatusText(std::string());
        success = true;
        const int target = _nConnectTarget.load();
        ForEachDevice([&](CQZEquip& instrument) {
            if (!Selects(target, instrument)) return;
            // A stop since the connect began cancels what is still to come.
            if (instrument._bCancel != 0 || instrument.Identify(&_link) != kIdentified) success = false;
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
            if (opened == CModbusR::kOpened && !success) SetStatusText(IDS_REALTIME_FAILED);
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
        _nState = kStateAcquiring;
        consumerThread_ = std::thread(&CQZModule::ConsumerThread, this);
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

void CQZModule::ConsumerThread() {
    std::unique_lock lock(wakeMutex_);
    while (!stopConsumer_) {
        if (queue_.Size() == 0) {
            wake_.wait(lock, [this] { return stopConsumer_ || queue_.Size() != 0; });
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
    _link.SetEquipIdentity(instrument->Address(), instrument->RecordInterval());
    const int result = instrument->FetchData(&_link);
    // Its data is being saved: it waits behind the others.
    if (result == kFetchDeferred) queue_.Push(instrument);
    return result;
}

int CQZModule::Stop(int saveKind, int target, std::vector<SaveOutcome>* outcomes) {
    if (State() == kStateIdle) return 0;
    const bool connecting = Connecting();
    bool othersBusy = false;
    ForEachDevice([&](CQZEquip& instrument) {
        const int state = instrument.State();
        if (!Selects(target, instrument) && (state == kStateConnecting || state == kStateAcquiring)) othersBusy = true;
    });
    // The link is closed behind the stop when nothing else of the port goes on:
    // a poll under way may then be abandoned.
    CModbusR* abandonable = othersBusy ? nullptr : &_link;
    ForEachDevice([&](CQZEquip& instrument) {
        if (!Selects(target, instrument)) return;
        if (connecting || instrument.State() == kStateConnecting) instrument._bCancel = 1;
        if (instrument.State() != kStateAcquiring || instrument.Disabled()) return;
        SaveOutcome outcome = instrument.StopDevice(saveKind, abandonable);
        if (outcomes != nullptr) outcomes->push_back(std::move(outcome));
    });
    if (!othersBusy) {
        // Nothing of the port goes on, so neither does its watch.
        KillTimer(kConnectWatchTimer);
        if (!HandStopToConnectThread()) {
            JoinConnectThread();
            StopConsumer();
            ReleaseQueue();
            _link.CloseModbusR();
            _nState = kStateIdle;
        }
    }
    host_.Post(Notice::DeviceListChanged);
    host_.Post(Notice::LiveValues);
    return 1;
}

int CQZModule::SaveAcquiringDevices(int saveKind) {
    if ((saveKind != kSaveBackup && saveKind != kSaveAutomatic) || State() != kStateAcquiring ||
        !consumerThread_.joinable())
        return 0;
    PortSave save;
    save.request.saveKind = saveKind;
    save.request.now = host_.Now();
    LoadSaveParam(&save.request.param);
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
}

void CQZModule::JoinConnectThread() {
    if (connectThread_.joinable()) connectThread_.join();
}

void CQZModule::StopConsumer() {
    if (!consumerThread_.joinable()) return;
    {
        const std::lock_guard lock(wakeMutex_);
        stopConsumer_ = true;
    }
    wake_.notify_all();
    consumerThread_.join();
    // Saves still waiting are not written: whoever stops saves as it chose.
    saver_.Stop();
}

void CQZModule::ReleaseQueue() {
    for (CQZEquip* instrument : queue_.TakeAll()) instrument->FetchDropped();
}

}  // namespace acquisition

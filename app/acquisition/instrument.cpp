#include "acquisition/instrument.h"

#include <cerrno>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "acquisition/acquisition_texts.h"
#include "acquisition/data_folders.h"
#include "acquisition/engine_host.h"
#include "acquisition/history_saving.h"
#include "acquisition/identity.h"
#include "acquisition/link_failure.h"
#include "acquisition/port.h"
#include "acquisition/save_turn.h"
#include "modbus_r.h"
#include "platform/open_files.h"
#include "text/date_time_text.h"

namespace acquisition {
namespace {

bool ChannelShownOrHidden(const _tagChnlInfo& channel) {
    return channel.State == kChannelHidden || channel.State == kChannelShown;
}

}  // namespace

bool FailedOnLine(int result) {
    switch (result) {
        case kIdentified:
        case kDisabled:
        case kWrongState:
        case kNoAnalyzer:
        case kConfigNotSaved: return false;
        default: return true;
    }
}

CQZEquip::CQZEquip(EngineHost& host, int id, std::string name, int portId, const _tagEquipParam& settings)
    : IUnknowServer(host.Timers(), id),
      host_(host),
      _strName(std::move(name)),
      _nPortId(portId),
      _nAddr(settings.Addr),
      _nReadInt(settings.ReadInt),
      _nReadFrq(settings.ReadFrq),
      _nBreakType(settings.BreakType),
      _nStatus(settings.Status),
      _clrBK(settings.BKClr),
      _strCfgName("CFG" + std::to_string(portId) + "-" + std::to_string(id)),
      _spData(std::make_shared<CDataManager>(host.Registry())) {}

CQZEquip::~CQZEquip() { CloseLiveDocument(); }

bool CQZEquip::AdoptSavedConfig() {
    if (!_spData->OpenConfigFile(_strCfgName)) return false;
    _nCommStatus = kCommNormal;
    _nState = kStateConfigured;
    _bConfigured = 1;
    SetStatusText(IDS_STOPPED);
    return true;
}

int CQZEquip::Identify(CModbusR* link) {
    SetStatusText(IDS_READING_CONFIG);
    if (Disabled()) return kDisabled;
    if (State() != kStateIdle && State() != kStateConfigured) return kWrongState;
    // The cancel cell was cleared when the connect step began: a stop since
    // then must not be lost.
    _nState = kStateConnecting;
    _nProgress = 0;
    if (link) link->SetEquipIdentity(_nAddr, _nReadInt);

    const std::string identity = ReadIdentity(link, &_bCancel);
    if (identity.empty()) return IdentifyFailed(kNoIdentity);
    _strIdentity = identity;
    if (!_spData->AttachDevice(_strIdentity, _strCfgName, DataMode::DeviceConfig)) return IdentifyFailed(kNoAnalyzer);
    const int read = _spData->Analyzer()->ReadDeviceConfig(link, &_nProgress, &_bCancel);
    if (read == kReadConfigNotSaved) {
        // What the next start would find is the file: the update did not
        // happen, and the row says which file and why.
        const FileFault fault = _spData->WriteFault();
        IdentifyFailed(kConfigNotSaved);
        SetStatusText(FileFaultText(IDS_CONFIG_NOT_SAVED, fault));
        return kConfigNotSaved;
    }
    if (read != 0) return IdentifyFailed(read);

    _spData->AdoptAnalyzerConfig();
    _nCommStatus = kCommNormal;
    _bConfigured = 1;
    _nState = kStateConfigured;
    SetStatusText(IDS_STOPPED);
    return kIdentified;
}

int CQZEquip::IdentifyFailed(int result) {
    // A configuration known before stays usable in multi-device mode; the
    // analyzer may have been replaced for another model meanwhile, so it is
    // opened again from the saved file.
    const bool keep = host_.MultiDevice() && _bConfigured != 0 && _spData->OpenConfigFile(_strCfgName);
    if (!keep) _bConfigured = 0;
    _nState = keep ? kStateConfigured : kStateIdle;
    SetStatusText(IDS_CONFIG_FAILED);
    _nCommStatus = kCommInterrupted;
    return result;
}

int CQZEquip::StartDevice() {
    if (Disabled() || State() != kStateConfigured) return 0;
    if (!_spData->CreateTempStore(_strIdentity, DataMode::Live)) {
        const FileFault& fault = _spData->TempStoreFault();
        if (fault.Faulted()) {
            SetStatusText(FileFaultText(IDS_START_NOT_WRITABLE, fault));
        } else {
            SetStatusText(IDS_MODEL_UNSUPPORTED);
        }
        return 0;
    }
    {
        const std::lock_guard lock(storeFaultMutex_);
        storeFault_.clear();
        storeFaultShown_ = FileFault{};
        refusedWith_ = DescriptorsAtRefusal{};
    }
    {
        const std::lock_guard fetching(fetchMutex_);
        backedUpAt_.reset();
    }
    SetStatusText(IDS_ACQUIRING);
    SetTimer(kDisplayTimer, kDisplayPeriodMs);
    if (CQZModule* port = Port()) port->SchedulePolls(*this, static_cast<unsigned>(_nReadFrq > 0 ? _nReadFrq : 1));
    _nCommStatus = kCommNormal;
    _bFirst = 1;
    _bFetchIdle = 1;
    _nFetchCount = 0;
    _nFetchOk = 0;
    _nState = kStateAcquiring;
    EnqueueFetch();
    return 1;
}

void CQZEquip::HaltAcquiring() {
    CloseLiveDocument();
    KillTimer(kDisplayTimer);
    // No fetch starts from here on (FetchData sees the state under the lock),
    // and the one under way, if any, ends within a healthy reply's time or has
    // its waits for a reply ended: taking the lock then waits only for what
    // the analyzer does with what came.
    _nState = _bConfigured != 0 ? kStateConfigured : kStateIdle;
    if (CQZModule* port = Port()) port->StopPolling(*this);
    { const std::lock_guard fetching(fetchMutex_); }
    if (_spData->Mode() == DataMode::Live) {
        // The acquisition ends here: its slots reach the stop, and the
        // block's span covers every record the save writes.
        if (IAnalyzer* analyzer = _spData->Analyzer()) analyzer->EndLiveData();
        _spData->RefreshLiveData(true);
    }
    _bFirst = 1;
    _nProgress = 0;
    _nCommStatus = kCommNormal;
    SetStatusText(IDS_STOPPED);
}

std::optional<SaveRequest> CQZEquip::StopSaveRequest(int saveKind, const _tagSaveParam& param, SaveOutcome* outcome) {
    *outcome = SaveOutcome{};
    outcome->kind = saveKind;
    if (saveKind == kSaveNone || _spData->Mode() == DataMode::None) return std::nullopt;
    SaveRequest request{.saveKind = saveKind, .now = host_.Now(), .param = param, .path = {}};
    if (saveKind == kSaveChosen) {
        request.path = host_.AskHistoryPath(app_text::FormatDateTimeText(request.now, true), _spData->GetFileExt());
        if (request.path.empty()) {
            outcome->result = SaveOutcome::Result::Cancelled;
            return std::nullopt;
        }
    }
    return request;
}

SaveOutcome CQZEquip::WriteStopSave(const SaveRequest& request) {
    const SaveTurn turn;
    const std::lock_guard fetching(fetchMutex_);
    SaveOutcome outcome = WriteHistory(request);
    if (outcome.Failed() && request.saveKind != kSaveBackup) {
        SaveRequest backup = request;
        backup.saveKind = kSaveBackup;
        backup.path.clear();
        const SaveOutcome kept = WriteHistory(backup);
        std::error_code error;
        if (kept.result == SaveOutcome::Result::Written) {
            outcome.keptAs = kept.path;
        } else if (backedUpAt_ && std::filesystem::is_regular_file(kept.path, error)) {
            // A backup that cannot be written leaves the one before it whole.
            outcome.keptAs = kept.path;
            outcome.keptWrittenAt = backedUpAt_;
        }
    }
    return outcome;
}

SaveOutcome CQZEquip::WriteStopSaveIn(const SaveRequest& request, const std::string& folder,
                                      const SaveOutcome& failed) {
    SaveRequest again = request;
    again.path = PathInFolder(folder, failed.path);
    SaveOutcome outcome;
    {
        const SaveTurn turn;
        const std::lock_guard fetching(fetchMutex_);
        outcome = WriteHistory(again);
    }
    if (outcome.Failed()) {
        outcome.keptAs = failed.keptAs;
        outcome.keptWrittenAt = failed.keptWrittenAt;
    }
    return outcome;
}

void CQZEquip::CloseLiveStore() {
    // The saved configuration is opened again in a new analyzer object, as
    // at loading. Without a saved configuration the store stays until the
    // next start replaces it; one that no longer opens leaves the instrument
    // to be identified again at its next start, as a failed configuration
    // does.
    const std::lock_guard fetching(fetchMutex_);
    if (_bConfigured == 0 || _spData->Mode() != DataMode::Live) return;
    if (!_spData->OpenConfigFile(_strCfgName) && _spData->Mode() == DataMode::None) {
        _bConfigured = 0;
        _nState = kStateIdle;
    }
}

int CQZEquip::EnqueueFetch() {
    CQZModule* port = Port();
    if (port == nullptr || !ClaimFetch()) return 0;
    port->Enqueue(this);
    return 1;
}

CQZModule* CQZEquip::Port() const { return static_cast<CQZModule*>(Parent()); }

int CQZEquip::FetchData(CModbusR* link) {
    // While a save holds the data the port polls its other instruments, and
    // this one as soon as the save is done.
    const std::unique_lock fetching(fetchMutex_, std::try_to_lock);
    if (!fetching.owns_lock()) return kFetchDeferred;
    if (State() != kStateAcquiring || link == nullptr) return 0;
    IAnalyzer* analyzer = _spData->Analyzer();
    const int before = _nCommStatus.load();
    // A link whose last opening failed (a cable pulled) is tried again first.
    if (_bFirst != 0 || link->IsOpen() == 0) link->ReopenModbusR();

    const unsigned count = _nFetchCount.load();
    lateAnswers_.PollBegins(link->LateAnswers(_nAddr));
    const int result = analyzer ? analyzer->FetchDeviceData(0, link, _nBreakType) : 0;
    // An instrument that did not answer is not asked again in the same poll:
    // the line is the others' as well.
    if (result != 0 && count % 3 == 0) analyzer->FetchDeviceData(1, link, _nBreakType);

    bool told = false;
    if (result != 0) {
        ++_nFetchOk;
        if (_nCommStatus.load() == kCommInterrupted) {
            SetStatusText(IDS_ACQUIRING);
            _nCommStatus = kCommNormal;
            told = true;
        }
        // Timer 20 takes the values into the views from now on, on the
        // user-interface thread, which reads the block.
        _bFirst = 0;
    } else {
        if (count >= 3) _bFirst = 0;
        // The link is closed and opened again after a failed poll (after a
        // stop that ended its waits the port does that), keeping its
        // descriptors: a program short of them never loses the line-mates'
        // line to this instrument's silence.
        link->ReopenUnlessAbandoned();
        _nCommStatus = kCommInterrupted;
        // The row tells an instrument that gave no answer on a working line,
        // or answered later than it was waited for, from a line that does
        // not open, and why. Its text holds a count of descriptors that moves
        // with every poll: it is told again only when the cause changes.
        int cause = link->LastOpenError();
        if (link->IsOpen() != 0) cause = lateAnswers_.Late(link->LateAnswers(_nAddr)) ? kLateCause : kNoAnswerCause;
        if (before != kCommInterrupted || cause != downCause_) {
            SetStatusText(DownText(*link, cause));
            downCause_ = cause;
            told = true;
        }
    }
    if (told) ShowLineOnPort(*link);
    if (_nCommStatus.load() != before || told) {
        host_.Post(Notice::DeviceListChanged);
        // The overall display greys the instrument's values, or shows them live again.
        host_.Post(Notice::LiveValues);
    }
    ShowStoreFault();
    _nFetchCount = count + 1;
    _bFetchIdle = 1;
    return result;
}

std::string CQZEquip::DownText(const CModbusR& link, int cause) const {
    switch (cause) {
        case kNoAnswerCause: return app_text::LoadString(IDS_NOT_ANSWERING);
        case kLateCause: return app_text::LoadString(IDS_ANSWERS_LATE);
        default: return LinkDownText(link, Port() ? Port()->Param().Type : 0);
    }
}

void CQZEquip::ShowLineOnPort(const CModbusR& link) {
    CQZModule* port = Port();
    if (port == nullptr) return;
    const std::string down = LineDownPortText(link, port->Param().Type);
    const std::string shown = port->StatusText();
    if (down == shown || (down.empty() && !ShowsLinkOpenFailure(shown))) return;
    port->SetStatusText(down);
}

void CQZEquip::ShowStoreFault() {
    const FileFault fault = _spData->StoreFault();
    bool changed = false;
    std::string text;
    {
        // Its text holds a count of descriptors that moves with every poll:
        // it is made again only when the file or the reason changes.
        const std::lock_guard lock(storeFaultMutex_);
        changed = fault.error != storeFaultShown_.error || fault.path != storeFaultShown_.path;
        if (changed) {
            // The figures of the moment the records began to be refused, for
            // the row now and for the stop later.
            DescriptorsAtRefusal now;
            if (platform::OutOfDescriptors(fault.error)) now.Add(platform::CurrentDescriptorUse());
            refusedWith_.Add(now);
            storeFaultShown_ = fault;
            storeFault_ = fault.Faulted() ? FileFaultText(IDS_RECORDS_NOT_WRITTEN, fault, now) : std::string();
        }
        text = storeFault_;
    }
    // A link that is down says so first; the store's fault shows again once
    // the instrument answers.
    if (_nCommStatus.load() != kCommInterrupted) {
        if (!text.empty() && StatusText() != text) {
            SetStatusText(text);
            changed = true;
        } else if (text.empty() && changed) {
            SetStatusText(IDS_ACQUIRING);
        }
    }
    if (!changed) return;
    host_.Post(Notice::DeviceListChanged);
    host_.Post(Notice::LiveValues);
}

std::string CQZEquip::StoreFaultText() const {
    const std::lock_guard lock(storeFaultMutex_);
    return storeFault_;
}

RefusedRecords CQZEquip::Refused() const {
    RefusedRecords refused;
    refused.instrument = _strName;
    IAnalyzer* analyzer = _spData->Analyzer();
    if (analyzer == nullptr || _spData->Mode() != DataMode::Live) return refused;
    const _tagDevConfig* config = _spData->Config();
    const uint64_t interval =
        config != nullptr && config->RecordInterval > 0 ? config->RecordInterval : static_cast<uint64_t>(_nReadInt);
    refused.seconds = analyzer->RefusedRecords(&refused.error) * interval;
    const std::lock_guard lock(storeFaultMutex_);
    refused.descriptors = refusedWith_;
    return refused;
}

void CQZEquip::OnTimer(int logicalId) {
    if (logicalId != kDisplayTimer || _bFirst != 0) return;
    // A save that holds the block leaves the refresh to the next tick.
    _spData->RefreshLiveData(false);
    RefreshViews();
    if (_nCommStatus.load() == kCommInterrupted) return;
    CheckValues();
}

void CQZEquip::CheckValues() {
    const _tagDevConfig* config = _spData->Config();
    IAnalyzer* analyzer = _spData->Analyzer();
    if (config == nullptr || analyzer == nullptr) return;
    int status = kCommNormal;
    const int channels = ChannelCount(*config);
    for (int channel = 0; channel < channels && status == kCommNormal; ++channel) {
        if (!ChannelShownOrHidden(config->Chnl[channel])) continue;
        double value = 0.0;
        if (analyzer->GetRecordValue(0, &value, nullptr, channel, config->LastTime) != kValueValid) continue;
        if (analyzer->CheckAlarm(channel, value) != kAlarmNormal) status = kCommOutOfLimits;
    }
    // A fetch that failed meanwhile keeps its interruption.
    int current = _nCommStatus.load();
    while (current != kCommInterrupted && !_nCommStatus.compare_exchange_weak(current, status)) {
    }
}

void CQZEquip::RefreshViews() {
    if (liveDocument_ != nullptr) liveDocument_->RefreshViews();
    host_.Post(Notice::LiveValues);
}

int CQZEquip::OpenLiveDocument() {
    if (liveDocument_ == nullptr) liveDocument_ = host_.OpenLiveDocument(*this);
    return liveDocument_ != nullptr ? 1 : 0;
}

void CQZEquip::CloseLiveDocument() {
    if (liveDocument_ == nullptr) return;
    ILiveDocument* document = liveDocument_;
    liveDocument_ = nullptr;
    host_.CloseLiveDocument(*this, document);
}

SaveOutcome CQZEquip::SaveWhileAcquiring(const SaveRequest& request) {
    SaveOutcome outcome;
    {
        const SaveTurn turn;
        const std::lock_guard fetching(fetchMutex_);
        if (State() != kStateAcquiring) return outcome;
        // Until timer 20 has taken the first records into the block, a backup
        // would have no first record time to be named by: the next save
        // writes them.
        if (_spData->RecordSpan().last == 0) return outcome;
        outcome = WriteHistory(request);
        if (request.saveKind == kSaveBackup && request.path.empty() && outcome.result == SaveOutcome::Result::Written)
            backedUpAt_ = request.now;
    }
    const unsigned kind = 1u << request.saveKind;
    const bool elsewhere = !request.path.empty();
    if (outcome.Failed()) {
        // A save that keeps failing is told once, not every minute.
        if (elsewhere || (failingMeanwhile_.fetch_or(kind) & kind) == 0) {
            host_.SaveFailedMeanwhile(PortId(), Id(), _strName, outcome);
        }
    } else if (outcome.result == SaveOutcome::Result::Written && !elsewhere) {
        failingMeanwhile_ &= ~kind;
    }
    return outcome;
}

const std::string& CQZEquip::PortName() const {
    static const std::string none;
    const CQZModule* port = Port();
    return port ? port->Name() : none;
}

std::string CQZEquip::PathInFolder(const std::string& folder, const std::string& failedPath) const {
    return InstrumentSaveFolder(folder, host_.MultiDevice(), PortName(), _strName) +
           std::filesystem::path(failedPath).filename().string();
}

SaveOutcome CQZEquip::WriteHistory(const SaveRequest& request) {
    SaveOutcome outcome;
    outcome.kind = request.saveKind;
    if (request.saveKind == kSaveNone || _spData->Mode() == DataMode::None) return outcome;
    const std::string extension = _spData->GetFileExt();
    const auto [firstTime, lastTime] = _spData->RecordSpan();
    const _tagSaveParam& param = request.param;
    const bool multi = host_.MultiDevice();

    TimeRange range{0, 0};
    switch (request.saveKind) {
        case kSaveOnStop:
        case kSaveBackup: {
            const std::string base = request.saveKind == kSaveBackup ? TempStoreFolder() : param.SavePath;
            outcome.path = InstrumentSaveFolder(base, multi, PortName(), _strName) +
                           HistoryFileName(request.saveKind, request.now, firstTime, param.AutoTime, extension);
            break;
        }
        case kSaveAutomatic: {
            const std::optional<TimeRange> automatic =
                AutomaticSaveRange(request.now, param.AutoTime, firstTime, lastTime);
            if (!automatic) return outcome;
            range = *automatic;
            outcome.path = InstrumentSaveFolder(param.SavePath, multi, PortName(), _strName) +
                           HistoryFileName(request.saveKind, request.now, firstTime, param.AutoTime, extension);
            break;
        }
        case kSaveChosen:
            // The user chose the file when the stop asked for the save.
            if (request.path.empty()) {
                outcome.result = SaveOutcome::Result::Cancelled;
                return outcome;
            }
            break;
        default: return outcome;
    }
    if (!request.path.empty()) outcome.path = request.path;
    return WriteFile(std::move(outcome), range);
}

SaveOutcome CQZEquip::WriteFile(SaveOutcome outcome, const TimeRange& range) {
    const std::filesystem::path folder = std::filesystem::path(outcome.path).parent_path();
    std::error_code made;
    if (!folder.empty()) std::filesystem::create_directories(folder, made);
    if (made) {
        outcome.result = SaveOutcome::Result::Failed;
        outcome.error = made.value();
        return outcome;
    }
    errno = 0;
    if (_spData->SaveFile(outcome.path, range.from, range.to)) {
        outcome.result = SaveOutcome::Result::Written;
        return outcome;
    }
    // An analyzer that leaves no reason: the folder may tell one.
    const int error = SaveFailureReason(errno, folder.empty() ? std::string(".") : folder.string());
    if (error == 0 && _spData->RecordSpan().last == 0) return outcome;  // nothing acquired yet
    outcome.result = SaveOutcome::Result::Failed;
    outcome.error = error;
    // What was missing may be the live store itself (its folder removed):
    // then no folder takes the records written to it.
    std::error_code missing;
    if (error == ENOENT && _spData->Mode() == DataMode::Live && !_spData->Path().empty() &&
        !std::filesystem::exists(_spData->Path(), missing) && !missing) {
        outcome.storeLost = true;
        outcome.path = _spData->Path();
    }
    return outcome;
}

int CQZEquip::DeleteConfigFiles() {
    if (_strCfgName.find("CFG") == std::string::npos) return 0;
    if (IAnalyzer* analyzer = _spData->Analyzer()) analyzer->CloseConfigFile();
    const std::string folder = ProductDataFolder();
    if (folder.empty()) return 1;
    std::error_code error;
    const std::string prefix = _strCfgName + ".";
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && !entry.is_directory(error)) std::filesystem::remove(entry.path(), error);
    }
    return 1;
}

int CQZEquip::CountShownChannels() const {
    const _tagDevConfig* config = _spData->Config();
    if (config == nullptr) return 0;
    int shown = 0;
    const int channels = ChannelCount(*config);
    for (int channel = 0; channel < channels; ++channel) {
        if (ChannelShownOrHidden(config->Chnl[channel])) ++shown;
    }
    return shown;
}

}  // namespace acquisition

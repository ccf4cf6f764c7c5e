/*
 * Passes work on a data set to the one analyzer in hand and keeps the mode, the identity and a raw
 * pointer to the configuration block inside that object in step with it. The opening operations
 * swap the analyzer first, which drops the pointer, and set pointer and mode only once the new
 * object has opened. Attaching a device or making a store does not set the pointer, so the owner
 * calls AdoptAnalyzerConfig when the block is filled. Value reads go to the analyzer, and the
 * normalised ones are then checked against the channel's range in the block.
 */
#include "acquisition/data_manager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>

#include "acquisition/data_folders.h"
#include "acquisition/file_extension.h"
#include "acquisition/model_key.h"

namespace acquisition {

CDataManager::CDataManager(const CAnalyzerRegistry& registry) : registry_(registry) {}

void CDataManager::ReplaceAnalyzer(AnalyzerPtr analyzer) {
    // Cleared before the assignment, which may destroy the object that holds the block.
    config_ = nullptr;
    analyzer_ = std::move(analyzer);
}

bool CDataManager::OpenFile(const std::string& path) {
    // Set before the attempt, so Path() names this file even when opening fails.
    path_ = path;
    ReplaceAnalyzer(registry_.CreateAnalyzer(registry_.AnalyzerForExtension(ExtensionOf(path))));
    // The null test covers an extension for which no analyzer was made. An analyzer that refuses
    // the file stays in hand, but with mode None and no configuration pointer.
    if (!analyzer_ || !analyzer_->Open(path)) {
        mode_ = DataMode::None;
        return false;
    }
    identity_ = analyzer_->GetModelName();
    mode_ = DataMode::File;
    config_ = &analyzer_->DevConfig();
    return true;
}

// Leaves path_ and configPath_ alone, so they may still name files opened earlier.
void CDataManager::HoldAnalyzer(AnalyzerPtr analyzer) {
    ReplaceAnalyzer(std::move(analyzer));
    if (!analyzer_) {
        mode_ = DataMode::None;
        return;
    }
    identity_ = analyzer_->GetModelName();
    mode_ = DataMode::File;
    config_ = &analyzer_->DevConfig();
}

bool CDataManager::OpenConfigFile(const std::string& name) {
    const std::vector<std::string> saved = FindSavedConfigs(name, registry_);
    if (saved.empty()) return false;
    // Only the first match is tried; if its analyzer refuses it, the others are not.
    configPath_ = saved.front();
    // The file is current again, whatever an attach before had set aside.
    superseded_.Forget();
    ReplaceAnalyzer(registry_.CreateAnalyzer(registry_.AnalyzerForExtension(ExtensionOf(configPath_))));
    if (!analyzer_ || !analyzer_->OpenConfigFile(configPath_)) {
        mode_ = DataMode::None;
        return false;
    }
    identity_ = analyzer_->GetModelName();
    mode_ = DataMode::DeviceConfig;
    config_ = &analyzer_->DevConfig();
    return true;
}

bool CDataManager::AttachDevice(const std::string& identity, const std::string& configName, DataMode mode) {
    const std::string folder = ProductDataFolder();
    // The name is appended to the folder as it is, so a '/' could lead out of the folder and an
    // empty name would mean the folder itself. Both are refused before anything changes.
    if (folder.empty() || configName.empty() || configName.find('/') != std::string::npos) return false;

    // The stored identity may be a model name (after OpenConfigFile) while the
    // instrument reports its full identity: compare what both stand for.
    const std::string key = NormalizeModelKey(identity, registry_);
    // Must be worked out before identity_ is overwritten below, or the new identity would be
    // compared with itself and the analyzer would always be kept.
    const bool replace = !analyzer_ || key != NormalizeModelKey(identity_, registry_);
    if (replace) {
        // The old path has to be handed over before it is cleared; AdoptAnalyzerConfig later
        // decides about that file.
        superseded_.Remember(configPath_);
        configPath_.clear();
        ReplaceAnalyzer(registry_.CreateAnalyzer(registry_.AnalyzerForModel(key)));
    }
    identity_ = identity;
    configName_ = configName;
    if (!analyzer_ || !analyzer_->AttachDevice(identity, folder + configName)) {
        // A kept analyzer is still usable after a refused attach, so it keeps its earlier mode and
        // configuration pointer. A new one has neither.
        if (replace) mode_ = DataMode::None;
        return false;
    }
    mode_ = mode;
    return true;
}

void CDataManager::AdoptAnalyzerConfig() {
    if (!analyzer_) return;
    config_ = &analyzer_->DevConfig();
    superseded_.RemoveIfReplaced(configName_, registry_);
}

bool CDataManager::CreateTempStore(const std::string& identity, DataMode mode) {
    if (mode != DataMode::Live && mode != DataMode::Upload && mode != DataMode::ClockSync) return false;
    // Live acquisition stores through the analyzer attached to the instrument;
    // upload and clock synchronisation get one of their own.
    const bool replace = mode != DataMode::Live;
    // In live mode the identity argument is not used: the store is created under the identity_ of
    // the earlier attach.
    if (replace) {
        identity_ = identity;
        ReplaceAnalyzer(registry_.CreateAnalyzer(registry_.AnalyzerForModel(NormalizeModelKey(identity, registry_))));
    }
    const auto fail = [&] {
        if (replace) mode_ = DataMode::None;
        return false;
    };
    // Emptied first, so that a refusal for want of an analyzer does not report the reason of an
    // earlier failure.
    tempStoreFault_ = {};
    if (!analyzer_) return fail();
    const std::string path = NextTempStorePath(&tempStoreFault_);
    if (path.empty()) return fail();
    // Set before the store is created, because StoreFault falls back on path_ when the analyzer
    // gives an error without a file.
    path_ = path;
    if (!analyzer_->CreateDataFile(identity_, path_, static_cast<int>(mode))) {
        // The analyzer's own reason, else the folder's, if it has one.
        tempStoreFault_ = StoreFault();
        if (!tempStoreFault_.Faulted()) {
            const std::string folder = std::filesystem::path(path_).parent_path().string();
            if (const int error = CheckSaveFolder(folder); error != 0) tempStoreFault_ = {folder, error};
        }
        return fail();
    }
    mode_ = mode;
    return true;
}

FileFault CDataManager::StoreFault() const {
    FileFault fault;
    if (analyzer_) fault.error = analyzer_->LastStoreError(&fault.path);
    if (fault.Faulted() && fault.path.empty()) fault.path = path_;
    return fault;
}

FileFault CDataManager::WriteFault() const {
    FileFault fault;
    // No fallback to path_ here: after CreateTempStore it names the store, not the file that holds
    // the configuration.
    if (analyzer_) fault.error = analyzer_->LastWriteError(&fault.path);
    return fault;
}

std::string CDataManager::GetChannelValueText(int* alarm, int channel, uint64_t time) const {
    if (!analyzer_) return {};
    double value = 0.0;
    const int state = analyzer_->GetRecordValue(0, &value, nullptr, channel, time);
    if (state == kValueValid && alarm) *alarm = analyzer_->CheckAlarm(channel, value);
    return FormatValue(channel, state, value);
}

std::string CDataManager::FormatValue(int channel, int state, double value) const {
    // An infinite value shows "-.--" whatever the state; a NaN is the
    // analyzer's to format.
    if (std::isinf(value)) return "-.--";
    // Infinite values have had their dashes by now, so without an analyzer only the other values
    // give an empty text.
    if (!analyzer_) return {};
    return analyzer_->FormatValue(state, value, channel);
}

namespace {

// The fraction of the channel's range a valid value takes; none for a channel
// outside the block, a range without width or a value that is not finite: an
// infinite fraction would reach the charts' drawing.
std::optional<double> RangeShare(const _tagDevConfig& config, int channel, double value) {
    if (channel < 0 || channel >= ChannelCount(config)) return std::nullopt;
    const _tagChnlInfo& record = config.Chnl[channel];
    // With a range of -50 to 150 the value 50 gives 100 / 200 = 0.5, and 200 gives 1.25, as
    // nothing is clamped. A zero width divides by zero, and the infinity or NaN that results is
    // caught by the next test.
    const double share = (value - record.RangeLo) / (record.RangeHi - record.RangeLo);
    if (!std::isfinite(share)) return std::nullopt;
    return share;
}

}  // namespace

int CDataManager::GetNormalizedValue(int mode, double* value, double* fraction, int channel, uint64_t time) const {
    if (!analyzer_) return kValueNone;
    const int state = analyzer_->GetRecordValue(mode, value, fraction, channel, time);
    // When any of these is missing, the analyzer's own state and fraction go back unchanged.
    if (state != kValueValid || !value || !fraction || !config_) return state;
    const std::optional<double> share = RangeShare(*config_, channel, *value);
    *fraction = share.value_or(0.0);
    // *value keeps what the analyzer read even when the state is turned into none.
    return share ? state : kValueNone;
}

void CDataManager::ReadColumn(int channel, uint64_t first, int interval, int count, double* values, int* states,
                              bool normalized) const {
    if (count <= 0) return;
    if (!analyzer_) {
        // Both arrays are filled so that the caller never reads unset elements.
        std::fill(values, values + count, 0.0);
        std::fill(states, states + count, kValueNone);
        return;
    }
    analyzer_->GetRecordValues(channel, first, interval, count, values, states);
    if (!normalized || !config_) return;
    for (int i = 0; i < count; ++i) {
        // Only the state changes: values[i] stays the plain value, and the fraction is not stored.
        // Working on the caller's arrays alone, without a lock, lets several threads read columns
        // together.
        if (states[i] == kValueValid && !RangeShare(*config_, channel, values[i])) states[i] = kValueNone;
    }
}

int CDataManager::SyncDeviceTime(CModbusR* link) { return analyzer_ ? analyzer_->SetDeviceClock(link) : 0; }

bool CDataManager::SaveFile(const std::string& path, uint32_t fromTime, uint32_t toTime) {
    // Held for the whole write; RefreshLiveData(false) gives up meanwhile instead of waiting.
    const std::lock_guard held(blockMutex_);
    return analyzer_ && analyzer_->SaveToFile(path, fromTime, toTime) != 0;
}

bool CDataManager::EditConfig(const std::function<void(_tagDevConfig&)>& edit) {
    if (config_ == nullptr) return false;
    const std::lock_guard held(blockMutex_);
    // The callback runs with the mutex held, and the mutex is not recursive: calling SaveFile,
    // ApplySettings, RefreshLiveData, RecordSpan or EditConfig from it would deadlock.
    edit(*config_);
    return true;
}

FileFault CDataManager::ApplySettings() {
    const std::lock_guard held(blockMutex_);
    if (!analyzer_) return {};
    analyzer_->ApplySettings();
    // Read before the lock is released, so no save can come between the write and its result.
    // WriteFault takes no lock itself.
    return WriteFault();
}

bool CDataManager::RefreshLiveData(bool wait) {
    std::unique_lock held(blockMutex_, std::defer_lock);
    if (wait) {
        held.lock();
    } else if (!held.try_lock()) {
        // try_lock may also fail while the mutex is free, so false means only that this refresh
        // was skipped.
        return false;
    }
    if (analyzer_) analyzer_->RefreshLiveData();
    return true;
}

TimeSpan CDataManager::RecordSpan() const {
    const std::lock_guard held(blockMutex_);
    if (config_ == nullptr) return {};
    // Both times are copied under one lock, so they belong to the same state of the block.
    return {config_->FirstTime, config_->LastTime};
}

std::string CDataManager::GetFileExt() const { return analyzer_ ? analyzer_->GetFileExt() : std::string(); }

// Needs an analyzer, which FindValue has checked. Both bounds count: a value of 20 with tolerance
// 0.5 is hit by 19.5 to 20.5. A NaN fails both comparisons and is never a hit.
bool CDataManager::ChannelHit(int channel, uint64_t time, double wanted, double tolerance) const {
    double value = 0.0;
    if (analyzer_->GetRecordValue(0, &value, nullptr, channel, time) != kValueValid) return false;
    return wanted >= value - tolerance && value + tolerance >= wanted;
}

void CDataManager::FindValue(SearchRecord& record) const {
    const uint64_t start = record.position;
    // Cleared at once, so that each early return below already means no hit.
    record.position = 0;
    if (!analyzer_ || !config_) return;
    const _tagDevConfig& config = *config_;
    const int channels = ChannelCount(config);
    // Without a record interval the position would never move.
    const int64_t interval = config.RecordInterval;
    if (interval <= 0 || record.channel < -1 || record.channel >= channels) return;
    // Keeps the conversion to a signed time in range and leaves room for adding a step.
    if (start > std::numeric_limits<uint32_t>::max()) return;

    const double wanted = record.value;
    const double tolerance = record.tolerance;
    // Direction 0 walks forward, anything else back. The start itself is tested: with records from
    // 600 to 900, interval 60 and start 720, the times tried are 720, 780, 840 and 900. A start
    // outside the records ends the walk at once.
    const int64_t step = record.direction == 0 ? interval : -interval;
    // Every step moves t towards one end of [first, last], so the walk ends.
    for (int64_t t = static_cast<int64_t>(start); t >= config.FirstTime && t <= config.LastTime; t += step) {
        const uint64_t time = static_cast<uint64_t>(t);
        bool hit = false;
        if (record.channel >= 0) {
            hit = ChannelHit(record.channel, time, wanted, tolerance);
        } else {
            for (int channel = 0; channel < channels && !hit; ++channel) {
                if (config.Chnl[channel].State == kChannelShown) hit = ChannelHit(channel, time, wanted, tolerance);
            }
        }
        if (hit) {
            record.position = time;
            return;
        }
    }
}

int CDataManager::UploadHistoryRange(CModbusR* link, uint64_t fileKey, int fileType, uint64_t from, uint64_t to,
                                     std::atomic<int>* progress, std::atomic<int>* cancel) {
    if (!analyzer_) return 1;
    return analyzer_->UploadHistoryRange(link, fileKey, fileType, from, to, progress, cancel);
}

bool IsInfiniteValue(double value) { return std::isinf(value); }

}  // namespace acquisition

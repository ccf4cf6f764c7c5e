#include "acquisition/data_manager.h"

#include <cmath>
#include <limits>

#include "acquisition/data_folders.h"
#include "acquisition/file_extension.h"
#include "acquisition/model_key.h"

namespace acquisition {

CDataManager::CDataManager(const CAnalyzerRegistry& registry) : _registry(registry) {}

void CDataManager::ReplaceAnalyzer(AnalyzerPtr analyzer) {
    _config = nullptr;
    _analyzer = std::move(analyzer);
}

bool CDataManager::OpenFile(const std::string& path) {
    _path = path;
    ReplaceAnalyzer(_registry.CreateAnalyzer(_registry.AnalyzerForExtension(ExtensionOf(path))));
    if (!_analyzer || !_analyzer->Open(path)) {
        _mode = DataMode::None;
        return false;
    }
    _identity = _analyzer->GetModelName();
    _mode = DataMode::File;
    _config = &_analyzer->DevConfig();
    return true;
}

bool CDataManager::OpenConfigFile(const std::string& name) {
    const std::vector<std::string> saved = FindSavedConfigs(name, _registry);
    if (saved.empty()) return false;
    _configPath = saved.front();
    // The file is current again, whatever an attach before had set aside.
    _superseded.Forget();
    ReplaceAnalyzer(_registry.CreateAnalyzer(_registry.AnalyzerForExtension(ExtensionOf(_configPath))));
    if (!_analyzer || !_analyzer->OpenConfigFile(_configPath)) {
        _mode = DataMode::None;
        return false;
    }
    _identity = _analyzer->GetModelName();
    _mode = DataMode::DeviceConfig;
    _config = &_analyzer->DevConfig();
    return true;
}

bool CDataManager::AttachDevice(const std::string& identity, const std::string& configName, DataMode mode) {
    const std::string folder = ProductDataFolder();
    if (folder.empty() || configName.empty() || configName.find('/') != std::string::npos) return false;

    // The stored identity may be a model name (after OpenConfigFile) while the
    // instrument reports its full identity: compare what both stand for.
    const std::string key = NormalizeModelKey(identity, _registry);
    const bool replace = !_analyzer || key != NormalizeModelKey(_identity, _registry);
    if (replace) {
        _superseded.Remember(_configPath);
        _configPath.clear();
        ReplaceAnalyzer(_registry.CreateAnalyzer(_registry.AnalyzerForModel(key)));
    }
    _identity = identity;
    _configName = configName;
    if (!_analyzer || !_analyzer->AttachDevice(identity, folder + configName)) {
        if (replace) _mode = DataMode::None;
        return false;
    }
    _mode = mode;
    return true;
}

void CDataManager::AdoptAnalyzerConfig() {
    if (!_analyzer) return;
    _config = &_analyzer->DevConfig();
    _superseded.RemoveIfReplaced(_configName, _registry);
}

bool CDataManager::CreateTempStore(const std::string& identity, DataMode mode) {
    if (mode != DataMode::Live && mode != DataMode::Upload && mode != DataMode::ClockSync) return false;
    // Live acquisition stores through the analyzer attached to the instrument;
    // upload and clock synchronisation get one of their own.
    const bool replace = mode != DataMode::Live;
    if (replace) {
        _identity = identity;
        ReplaceAnalyzer(_registry.CreateAnalyzer(_registry.AnalyzerForModel(NormalizeModelKey(identity, _registry))));
    }
    const auto fail = [&] {
        if (replace) _mode = DataMode::None;
        return false;
    };
    if (!_analyzer) return fail();
    const std::string path = NextTempStorePath();
    if (path.empty()) return fail();
    _path = path;
    if (!_analyzer->CreateDataFile(_identity, _path, static_cast<int>(mode))) return fail();
    _mode = mode;
    return true;
}

std::string CDataManager::GetChannelValueText(int* alarm, int channel, uint64_t time) const {
    if (!_analyzer) return {};
    double value = 0.0;
    const int state = _analyzer->GetRecordValue(0, &value, nullptr, channel, time);
    if (state == kValueValid && alarm) *alarm = _analyzer->CheckAlarm(channel, value);
    return FormatValue(channel, state, value);
}

std::string CDataManager::FormatValue(int channel, int state, double value) const {
    // printf would write "inf" or "nan"; an analyzer's exponent format cannot
    // take them at all.
    if (!std::isfinite(value)) return "-.--";
    if (!_analyzer) return {};
    return _analyzer->FormatValue(state, value, channel);
}

int CDataManager::GetNormalizedValue(int mode, double* value, double* fraction, int channel, uint64_t time) const {
    if (!_analyzer) return kValueNone;
    const int state = _analyzer->GetRecordValue(mode, value, fraction, channel, time);
    if (state != kValueValid || !value || !fraction || !_config) return state;
    if (channel < 0 || channel >= ChannelCount(*_config)) {
        *fraction = 0.0;
        return kValueNone;
    }
    const _tagChnlInfo& record = _config->Chnl[channel];
    const double share = (*value - record.RangeLo) / (record.RangeHi - record.RangeLo);
    // A range without width (or a value that is not finite) has no fraction;
    // an infinite one would reach the charts' drawing.
    if (!std::isfinite(share)) {
        *fraction = 0.0;
        return kValueNone;
    }
    *fraction = share;
    return state;
}

int CDataManager::SyncDeviceTime(CModbusR* link) { return _analyzer ? _analyzer->SetDeviceClock(link) : 0; }

bool CDataManager::SaveFile(const std::string& path, uint32_t fromTime, uint32_t toTime) {
    return _analyzer && _analyzer->SaveToFile(path, fromTime, toTime) != 0;
}

std::string CDataManager::GetFileExt() const { return _analyzer ? _analyzer->GetFileExt() : std::string(); }

bool CDataManager::ChannelHit(int channel, uint64_t time, double wanted, double tolerance) const {
    double value = 0.0;
    if (_analyzer->GetRecordValue(0, &value, nullptr, channel, time) != kValueValid) return false;
    return wanted >= value - tolerance && value + tolerance >= wanted;
}

void CDataManager::FindValue(SearchRecord& record) const {
    const uint64_t start = record.position;
    record.position = 0;
    if (!_analyzer || !_config) return;
    const _tagDevConfig& config = *_config;
    const int channels = ChannelCount(config);
    // Without a record interval the position would never move.
    const int64_t interval = config.RecordInterval;
    if (interval <= 0 || record.channel < -1 || record.channel >= channels) return;
    if (start > std::numeric_limits<uint32_t>::max()) return;

    const double wanted = record.value;
    const double tolerance = record.tolerance;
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
    if (!_analyzer) return 1;
    return _analyzer->UploadHistoryRange(link, fileKey, fileType, from, to, progress, cancel);
}

bool IsInfiniteValue(double value) { return std::isinf(value); }

}  // namespace acquisition

#include "family_analyzer.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <new>

#include "device_config.h"
#include "history_writer.h"
#include "modbus_r.h"
#include "timezone/time_zone.h"

namespace plotparse {
namespace {

// Records are converted from a zeroed buffer of this size, so that a module
// reading a little beyond a short record never leaves it.
constexpr size_t kConvertBuffer = 2 * kMaxRecordSize;
// Raw reads for splicing are served in blocks of at most this size.
constexpr uint32_t kMaxRawRead = 4096;
// Most records one upload takes.
constexpr uint64_t kMaxUploadRecords = uint64_t{1} << 24;

bool IsNoRecord(const uint8_t* record, size_t size) {
    return std::all_of(record, record + size, [](uint8_t b) { return b == kNoRecordByte; });
}

bool ValidRecordSize(int size) { return size > 0 && size <= static_cast<int>(kMaxRecordSize); }

// The zeroed buffer of kConvertBuffer bytes a thread converts records in: a
// record is read or copied to its start, and only what the one before left
// beyond it is cleared again, not the whole buffer at every value.
class ConvertBuffer {
public:
    // The buffer, zero from byte `size` on, for a record of `size` bytes.
    uint8_t* For(size_t size) {
        if (used_ > size) std::memset(bytes_.data() + size, 0, used_ - size);
        used_ = size;
        return bytes_.data();
    }

private:
    std::array<uint8_t, kConvertBuffer> bytes_{};
    size_t used_ = 0;
};

ConvertBuffer& ThreadConvertBuffer() {
    thread_local ConvertBuffer buffer;
    return buffer;
}

}  // namespace

CFamilyAnalyzer::CFamilyAnalyzer(const Family& family) : family_(family) {}

CFamilyAnalyzer::~CFamilyAnalyzer() { Reset(); }

void CFamilyAnalyzer::Reset() {
    ReplaceStore(nullptr);
    file_.reset();
    filePath_.clear();
    configFile_.clear();
    configBase_.clear();
    labels_.Clear();
    persisted_.reset();
    NoteWrite(std::string(), true);
    DevConfig() = {};
    modelName_.clear();
    {
        const std::lock_guard lock(convertersMutex_);
        converters_.clear();
    }
    module_.reset();
}

std::unique_ptr<ModuleAdapter> CFamilyAnalyzer::TakeConverter() {
    if (!file_) return nullptr;
    {
        const std::lock_guard lock(convertersMutex_);
        if (!converters_.empty()) {
            std::unique_ptr<ModuleAdapter> converter = std::move(converters_.back());
            converters_.pop_back();
            return converter;
        }
    }
    // Loaded as the file's module was, so that it converts as that one does.
    const HistoryMeta& meta = file_->Meta();
    std::unique_ptr<ModuleAdapter> converter = LoadModuleNamed(family_, meta.model);
    if (!converter || !converter->LoadImage(meta.image) ||
        !converter->AcceptsFileHeader(meta.moduleHeader, meta.recordSize)) {
        return nullptr;
    }
    return converter;
}

void CFamilyAnalyzer::ReturnConverter(std::unique_ptr<ModuleAdapter> converter) {
    if (!converter) return;
    const std::lock_guard lock(convertersMutex_);
    converters_.push_back(std::move(converter));
}

void CFamilyAnalyzer::ReplaceStore(std::unique_ptr<RecordStore> store) {
    // The old store goes (and its file with it) outside the lock.
    std::unique_ptr<RecordStore> old;
    {
        const std::lock_guard lock(liveMutex_);
        old = std::move(store_);
        store_ = std::move(store);
        latest_.clear();
        gapRecord_.clear();
        storeError_ = 0;
        refusedError_ = 0;
        shown_.clear();
    }
    growing_.Forget();
}

RecordStore::PutResult CFamilyAnalyzer::StoreRecord(int64_t time, const uint8_t* record, const uint8_t* gap) {
    int error = 0;
    const RecordStore::PutResult put = store_->Put(time, record, gap, &error);
    if (put == RecordStore::PutResult::kNotWritten) {
        storeError_ = error;
        refusedError_ = error;
    } else if (put == RecordStore::PutResult::kStored) {
        storeError_ = 0;
    }
    return put;
}

uint64_t CFamilyAnalyzer::RefusedRecords(int* error) {
    if (error != nullptr) *error = refusedError_.load();
    const std::lock_guard lock(liveMutex_);
    return store_ ? store_->Refused() : 0;
}

int CFamilyAnalyzer::LastStoreError(std::string* path) {
    const int error = storeError_.load();
    if (error != 0 && path != nullptr) *path = tempPath_;
    return error;
}

bool CFamilyAnalyzer::StartStore(const std::string& path) {
    const int size = module_->RecordSize();
    const int interval = module_->RecordInterval();
    if (!ValidRecordSize(size) || interval <= 0) return false;
    module_->PrepareRecords();
    errno = 0;
    // Models that keep the time in the record convert a record only with it:
    // a break's record too.
    std::unique_ptr<RecordStore> store =
        RecordStore::Create(path, static_cast<uint32_t>(size), static_cast<uint32_t>(interval),
                            [this](uint8_t* record, int64_t time) { module_->StampRecord(record, time); });
    // The system's reason, for LastStoreError.
    storeError_ = store ? 0 : errno;
    if (!store) return false;
    file_.reset();
    ReplaceStore(std::move(store));
    labels_.Clear();
    return true;
}

const RecordSource* CFamilyAnalyzer::Records() const {
    if (file_) return file_.get();
    return store_.get();
}

void CFamilyAnalyzer::RestoreSpan() {
    const RecordSource* records = Records();
    const int channels = module_ ? module_->ChannelCount() : 0;
    if (records) {
        SetRecordSpan(DevConfig(), channels, records->Interval(), records->Count(), records->FirstTime());
    } else {
        const int interval = module_ ? module_->RecordInterval() : 0;
        SetRecordSpan(DevConfig(), channels, static_cast<uint32_t>(std::max(interval, 0)), 0, 0);
    }
}

// --- Files ------------------------------------------------------------------

std::unique_ptr<HistoryReader> CFamilyAnalyzer::Load(const std::string& path) {
    Reset();
    openErrorPath_.clear();
    std::unique_ptr<HistoryReader> reader = HistoryReader::Open(path, &openError_, &openErrno_);
    if (!reader) return nullptr;
    const HistoryMeta& meta = reader->Meta();
    // Without its module, or with a configuration the module does not take,
    // the records could not be read.
    openError_ = HistoryError::kOtherFamily;
    if (meta.form != family_.form) return nullptr;
    openError_ = HistoryError::kNoModule;
    analyzer_modules::ModuleFault fault;
    std::unique_ptr<ModuleAdapter> module = LoadModuleNamed(family_, meta.model, &fault);
    if (!module && fault.error != 0) {
        // Not missing: the system would not open it (no descriptor left).
        openError_ = HistoryError::kModuleUnreadable;
        openErrno_ = fault.error;
        openErrorPath_ = fault.path;
    }
    if (!module || !module->LoadImage(meta.image) || !module->AcceptsFileHeader(meta.moduleHeader, meta.recordSize)) {
        return nullptr;
    }
    openError_ = HistoryError::kNone;
    module_ = std::move(module);
    DevConfig() = meta.config;
    // Files written before the block named the model get it from the head.
    SetModelText(DevConfig(), meta.model);
    labels_ = meta.labels;
    modelName_ = meta.model;
    return reader;
}

int CFamilyAnalyzer::LastOpenError(int* systemError) {
    if (systemError != nullptr) *systemError = openErrno_;
    switch (openError_) {
        case HistoryError::kNone: return kOpenErrorUnknown;
        case HistoryError::kUnreadable: return kOpenErrorUnreadable;
        case HistoryError::kNotAFile: return kOpenErrorNotAFile;
        case HistoryError::kNotHistoryFile: return kOpenErrorWrongFormat;
        case HistoryError::kNewerVersion: return kOpenErrorNewerVersion;
        case HistoryError::kDamagedHead:
        case HistoryError::kBadLayout:
        case HistoryError::kDamagedMetadata:
        case HistoryError::kBadTimes: return kOpenErrorDamaged;
        case HistoryError::kTruncated:
        case HistoryError::kTrailingBytes: return kOpenErrorWrongLength;
        case HistoryError::kOtherFamily: return kOpenErrorOtherAnalyzer;
        case HistoryError::kNoModule: return kOpenErrorNoModule;
        case HistoryError::kModuleUnreadable: return kOpenErrorModuleUnreadable;
    }
    return kOpenErrorUnknown;
}

std::string CFamilyAnalyzer::LastOpenErrorPath() { return openErrorPath_; }

int CFamilyAnalyzer::Open(const std::string& pathArgument) {
    const std::string path = pathArgument;  // Load forgets the path this object had
    std::unique_ptr<HistoryReader> reader = Load(path);
    if (!reader) return 0;
    file_ = std::move(reader);
    filePath_ = path;
    RestoreSpan();
    persisted_ = std::make_unique<_tagDevConfig>(DevConfig());
    return 1;
}

int CFamilyAnalyzer::OpenConfigFile(const std::string& pathArgument) {
    const std::string path = pathArgument;  // Load forgets the path this object had
    if (!Load(path)) return 0;
    // A saved configuration has no records; its labels are not used.
    labels_.Clear();
    configFile_ = path;
    RestoreSpan();
    persisted_ = std::make_unique<_tagDevConfig>(DevConfig());
    return 1;
}

int CFamilyAnalyzer::CloseConfigFile() {
    // Its files are about to be deleted: nothing writes them again.
    configFile_.clear();
    configBase_.clear();
    return 1;
}

HistoryMeta CFamilyAnalyzer::MetaFor(int64_t firstTime, uint64_t count, const LabelList& labels) {
    const RecordSource* records = Records();
    HistoryMeta meta;
    meta.form = family_.form;
    meta.model = module_->Model();
    meta.recordSize = records ? records->RecordSize() : static_cast<uint32_t>(std::max(module_->RecordSize(), 1));
    meta.recordInterval = records ? records->Interval() : static_cast<uint32_t>(std::max(module_->RecordInterval(), 1));
    meta.firstTime = count > 0 ? firstTime : 0;
    meta.recordCount = count;
    const int64_t last = count > 0 ? meta.firstTime + static_cast<int64_t>(count - 1) * meta.recordInterval : 0;
    // The file header first: the 48-operation modules write it into the image.
    meta.moduleHeader = module_->FileHeader(meta.firstTime, last, meta.recordSize, meta.recordInterval);
    meta.image = module_->Image();
    meta.config = DevConfig();
    SetModelText(meta.config, meta.model);
    SetRecordSpan(meta.config, module_->ChannelCount(), meta.recordInterval, count, meta.firstTime);
    meta.labels = labels;
    return meta;
}

bool CFamilyAnalyzer::NoteWrite(const std::string& path, bool written) {
    const int error = written ? 0 : (errno != 0 ? errno : EIO);
    const std::lock_guard lock(writeMutex_);
    writePath_ = path;
    writeError_ = error;
    return written;
}

int CFamilyAnalyzer::LastWriteError(std::string* path) {
    const std::lock_guard lock(writeMutex_);
    if (writeError_ != 0 && path != nullptr) *path = writePath_;
    return writeError_;
}

bool CFamilyAnalyzer::SaveConfigTo(const std::string& path) {
    if (!module_) return false;
    // The program's data folder may not exist yet when the first instrument
    // is configured.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    if (!WriteHistoryFile(path, MetaFor(0, 0, LabelList()), nullptr, 0, 0)) return NoteWrite(path, false);
    persisted_ = std::make_unique<_tagDevConfig>(DevConfig());
    return NoteWrite(path, true);
}

bool CFamilyAnalyzer::Persist(const LabelList& labels) {
    if (file_) {
        // A file the user made read-only stays as it is (the replacement
        // beside it would otherwise go through).
        if (::access(filePath_.c_str(), W_OK) != 0) return NoteWrite(filePath_, false);
        const uint64_t count = file_->Count();
        if (!WriteHistoryFile(filePath_, MetaFor(file_->FirstTime(), count, labels), file_.get(), 0, count)) {
            return NoteWrite(filePath_, false);
        }
        // Read on from the file now in place; the one read so far stays valid
        // until then, so a failed reopen loses nothing.
        if (std::unique_ptr<HistoryReader> reopened = HistoryReader::Open(filePath_, nullptr)) {
            file_ = std::move(reopened);
        }
        persisted_ = std::make_unique<_tagDevConfig>(DevConfig());
        return NoteWrite(filePath_, true);
    }
    if (!configFile_.empty()) return SaveConfigTo(configFile_);
    return true;
}

bool CFamilyAnalyzer::CommitLabels(LabelList labels) {
    if (labels == labels_) return true;
    if (!Persist(labels)) return false;
    labels_ = std::move(labels);
    return true;
}

void CFamilyAnalyzer::ApplySettings() {
    // What this call wrote, or that it needed no write, is what is told; not a
    // failure of an earlier write.
    NoteWrite(std::string(), true);
    RestoreSpan();
    if (persisted_ && std::memcmp(persisted_.get(), &DevConfig(), sizeof(_tagDevConfig)) == 0) return;
    // A failure keeps the settings for this session; the next change tries again.
    Persist(labels_);
}

int CFamilyAnalyzer::SaveStore(const std::string& path) {
    const RecordSource& records = *store_;
    const uint64_t count = records.Count();
    const int64_t firstTime = records.FirstTime();
    const auto metaFor = [&](uint64_t n) { return MetaFor(firstTime, n, labels_); };
    return growing_.Update(path, metaFor, records, count) ? 1 : 0;
}

int CFamilyAnalyzer::SaveToFile(const std::string& path, uint32_t fromTime, uint32_t toTime) {
    const RecordSource* records = Records();
    if (!module_ || !records || records->Count() == 0) return 0;
    // The live store grows: saving it whole again and again (the minute's
    // backup) appends what is new.
    if (!file_ && fromTime == 0 && toTime == 0) return SaveStore(path);
    const uint64_t count = records->Count();
    uint64_t first = 0;
    uint64_t last = count - 1;
    if (fromTime != 0 || toTime != 0) {
        if (fromTime > toTime) return 0;
        const int64_t start = records->FirstTime();
        const uint32_t interval = records->Interval();
        if (toTime < start) return 0;
        // The first record at or after the start, the last at or before the end.
        first = fromTime <= start ? 0 : (static_cast<uint64_t>(fromTime - start) + interval - 1) / interval;
        last = std::min<uint64_t>(last, static_cast<uint64_t>(toTime - start) / interval);
        if (first > last) return 0;
    }
    const int64_t firstTime = records->FirstTime() + static_cast<int64_t>(first * records->Interval());
    const int64_t lastTime = records->FirstTime() + static_cast<int64_t>(last * records->Interval());
    const bool whole = first == 0 && last == count - 1;
    const uint64_t saved = last - first + 1;
    // Saved over the open file itself, the object reads on from what is now there.
    std::error_code error;
    const bool overOpenFile = file_ && std::filesystem::equivalent(path, filePath_, error);
    HistoryMeta meta = MetaFor(firstTime, saved, whole ? labels_ : labels_.Within(firstTime, lastTime));
    if (!WriteHistoryFile(path, std::move(meta), records, first, saved)) return 0;
    if (overOpenFile) Open(filePath_);
    return 1;
}

// --- Labels -----------------------------------------------------------------

int CFamilyAnalyzer::GetLabelCount() { return labels_.Count(); }

int CFamilyAnalyzer::GetLabel(int index, std::string* text, int64_t* time) {
    const Label* label = labels_.At(index);
    if (!label) return 0;
    if (text) *text = label->text;
    if (time) *time = label->time;
    return 1;
}

int CFamilyAnalyzer::SetLabel(int index, const std::string& text, int64_t time) {
    LabelList labels = labels_;
    return labels.Set(index, text, time) && CommitLabels(std::move(labels)) ? 1 : 0;
}

int CFamilyAnalyzer::AddLabel(const std::string& text, int64_t time) {
    LabelList labels = labels_;
    return labels.Add(text, time) && CommitLabels(std::move(labels)) ? 1 : 0;
}

int CFamilyAnalyzer::DeleteLabel(int index) {
    LabelList labels = labels_;
    return labels.Delete(index) && CommitLabels(std::move(labels)) ? 1 : 0;
}

// --- Instruments ------------------------------------------------------------

int CFamilyAnalyzer::AttachDevice(const std::string& identity, const std::string& configPath) {
    const std::string model = ModelForIdentity(identity);
    // The same model keeps its module and the configuration it holds (read
    // from a saved configuration, say), so acquisition can start on it.
    if (!module_ || module_->Model() != model) {
        Reset();
        module_ = LoadModuleNamed(family_, model);
        if (!module_) return 0;
        modelName_ = model;
    }
    configBase_ = configPath;
    return 1;
}

int CFamilyAnalyzer::ReadDeviceConfig(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel) {
    if (!module_) return 1;
    const int result = module_->ReadConfig(link, progress, cancel, true);
    if (result != 0) return result;
    // The display settings carry over from a configuration known before.
    const bool known = persisted_ != nullptr;
    DescribeInstrument(*module_, known ? &DevConfig() : nullptr, DevConfig());
    DescribeDevice(link);
    RestoreSpan();
    if (!configBase_.empty()) {
        const std::string path = configBase_ + "." + module_->ConfigFileExt();
        // The configuration was read, but what the next start finds is the
        // file: the caller learns that it is not this configuration.
        if (!SaveConfigTo(path)) return kReadConfigNotSaved;
        configFile_ = path;
    }
    return 0;
}

void CFamilyAnalyzer::DescribeDevice(const CModbusR* link) {
    SetModelText(DevConfig(), module_->Model());
    // An instrument that holds no name of its own is called by its model.
    const std::string name = module_->InstrumentName();
    SetAliasIfNone(DevConfig(), name.empty() ? module_->Model() : name);
    if (link != nullptr) SetDeviceAddress(DevConfig(), link->_nDevAddr);
}

int CFamilyAnalyzer::CreateDataFile(const std::string& identity, const std::string& tempPath, int mode) {
    if (mode == kDataFileUpload || mode == kDataFileClockSync) {
        Reset();
        const std::string model = ModelForIdentity(identity);
        module_ = LoadModuleNamed(family_, model);
        if (!module_) return 0;
        modelName_ = model;
        tempPath_ = tempPath;
        return 1;
    }
    tempPath_ = tempPath;
    storeError_ = 0;
    if (mode != kDataFileLive || !module_ || !StartStore(tempPath)) return 0;
    RestoreSpan();
    return 1;
}

int CFamilyAnalyzer::FetchDeviceData(int kind, CModbusR* link, int breakType) {
    if (!module_) return 0;
    if (kind == 1) return module_->PollTotals(link) ? 1 : 0;
    if (kind != 0) return 0;
    const bool polled = module_->Poll(link, breakType);
    const int size = module_->RecordSize();
    if (!ValidRecordSize(size)) return polled ? 1 : 0;
    std::vector<uint8_t> record(static_cast<size_t>(size));
    module_->CopyLiveRecord(record.data(), size);

    const std::lock_guard lock(liveMutex_);
    const uint32_t interval = store_ ? store_->Interval() : 1;
    const int64_t slot = SlotTime(static_cast<int64_t>(std::time(nullptr)), interval);
    const bool stores = store_ && store_->RecordSize() == record.size();
    if (!polled) {
        // The slots the break spans get what the break setting records for a
        // connection lost; before the instrument has answered in this
        // acquisition there is nothing to hold, and they are plain breaks.
        if (!latest_.empty() && module_->RecordsSubstitute(breakType)) {
            gapRecord_ = std::move(record);
        } else {
            gapRecord_.clear();
        }
        if (stores) store_->Reach(slot, gapRecord_.empty() ? nullptr : gapRecord_.data());
        return 0;
    }
    // Models that keep the time in the record convert a record only with it.
    module_->StampRecord(record.data(), slot);
    if (stores) StoreRecord(slot, record.data(), gapRecord_.size() == record.size() ? gapRecord_.data() : nullptr);
    // Slots that no poll reached from here on (a poll late, a write the system
    // refused) are breaks: a value is recorded only where it was measured.
    gapRecord_.clear();
    latest_ = std::move(record);
    latestTime_ = slot;
    return 1;
}

void CFamilyAnalyzer::EndLiveData() {
    const std::lock_guard lock(liveMutex_);
    if (store_) store_->End(static_cast<int64_t>(std::time(nullptr)));
}

void CFamilyAnalyzer::RefreshLiveData() {
    {
        const std::lock_guard lock(liveMutex_);
        shown_ = latest_;
        shownTime_ = latestTime_;
    }
    RestoreSpan();
}

int CFamilyAnalyzer::Convert(int channel, const uint8_t* record, size_t size, int64_t time, double* value,
                             double* fraction) {
    if (!module_ || channel < 0 || channel >= ChannelCount(DevConfig())) return kValueNone;
    double v = 0.0;
    double f = 0.0;
    int state = kValueNone;
    if (IsNoRecord(record, size)) {
        state = kValueNoneMarked;
    } else {
        const std::lock_guard lock(convertMutex_);
        state = module_->ConvertValue(channel, record, time, &v, &f);
    }
    if (value) *value = v;
    if (fraction) *fraction = f;
    return state;
}

int CFamilyAnalyzer::GetRecordValue(int mode, double* value, double* fraction, int channel, uint64_t time) {
    if (!module_) return kValueNone;
    if (mode == 1) {
        // Accumulated values come with the polls of an instrument; a file has
        // none.
        bool polled = false;
        {
            const std::lock_guard lock(liveMutex_);
            polled = !latest_.empty();
        }
        double total = 0.0;
        if (!polled || !module_->Total(channel, &total)) return kValueNone;
        if (value) *value = total;
        if (fraction) *fraction = 0.0;
        return kValueValid;
    }
    const RecordSource* records = Records();
    if (mode != 0 || !records) return kValueNone;
    const int64_t index = RecordIndexAt(*records, time);
    if (index < 0) return kValueNone;
    uint8_t* record = ThreadConvertBuffer().For(records->RecordSize());
    if (!records->ReadRecords(static_cast<uint64_t>(index), 1, record)) return kValueNone;
    const int64_t recordTime = records->FirstTime() + index * records->Interval();
    return Convert(channel, record, records->RecordSize(), recordTime, value, fraction);
}

void CFamilyAnalyzer::GetRecordValues(int channel, uint64_t firstTime, int interval, int count, double* values,
                                      int* states) {
    const RecordSource* records = Records();
    const int64_t spacing = records != nullptr ? records->Interval() : 0;
    const size_t size = records != nullptr ? records->RecordSize() : 0;
    const int64_t offset = static_cast<int64_t>(firstTime) - (records != nullptr ? records->FirstTime() : 0);
    if (!module_ || count <= 0 || spacing <= 0 || interval != spacing || size == 0 || size > kMaxRecordSize ||
        offset % spacing != 0) {
        IAnalyzer::GetRecordValues(channel, firstTime, interval, count, values, states);
        return;
    }
    std::fill(values, values + count, 0.0);
    std::fill(states, states + count, kValueNone);
    if (channel < 0 || channel >= ChannelCount(DevConfig())) return;
    const int64_t first = offset / spacing;  // the record of values[0]
    const int64_t from = std::max<int64_t>(first, 0);
    const int64_t to = std::min<int64_t>(first + count, static_cast<int64_t>(records->Count()));
    // Blocks of about 64 KiB of records; each record is converted from the
    // zeroed buffer, as one read on its own would be.
    const auto blockRecords = static_cast<int64_t>(std::max<size_t>(1, (size_t{1} << 16) / size));
    std::vector<uint8_t> block(static_cast<size_t>(blockRecords) * size);
    uint8_t* record = ThreadConvertBuffer().For(size);
    // A file's records convert with a module object of this read's own; a
    // live store's (or when none loads) with the object's module, in turn.
    std::unique_ptr<ModuleAdapter> converter = TakeConverter();
    ModuleAdapter& module = converter ? *converter : *module_;
    const int64_t firstRecordTime = records->FirstTime();
    for (int64_t a = from; a < to; a += blockRecords) {
        const int64_t n = std::min(blockRecords, to - a);
        if (!records->ReadRecords(static_cast<uint64_t>(a), static_cast<uint64_t>(n), block.data())) break;
        std::unique_lock<std::mutex> lock(convertMutex_, std::defer_lock);
        if (!converter) lock.lock();
        for (int64_t i = 0; i < n; ++i) {
            const uint8_t* bytes = block.data() + static_cast<size_t>(i) * size;
            const size_t out = static_cast<size_t>(a + i - first);
            if (IsNoRecord(bytes, size)) {
                states[out] = kValueNoneMarked;
                continue;
            }
            std::memcpy(record, bytes, size);
            double fraction = 0.0;
            states[out] =
                module.ConvertValue(channel, record, firstRecordTime + (a + i) * spacing, &values[out], &fraction);
        }
    }
    ReturnConverter(std::move(converter));
}

int CFamilyAnalyzer::GetLiveValue(int channel, double* value, double* fraction) {
    std::vector<uint8_t> record(kConvertBuffer, 0);
    size_t size = 0;
    int64_t time = 0;
    {
        const std::lock_guard lock(liveMutex_);
        if (shown_.empty()) return kValueNone;
        size = std::min(shown_.size(), record.size());
        std::copy(shown_.begin(), shown_.begin() + static_cast<std::ptrdiff_t>(size), record.begin());
        time = shownTime_;
    }
    return Convert(channel, record.data(), size, time, value, fraction);
}

std::string CFamilyAnalyzer::GetFileExt() { return module_ ? module_->DataFileExt() : std::string(); }

int CFamilyAnalyzer::SetDeviceClock(CModbusR* link) { return module_ ? module_->SetClock(link) : 0; }

int CFamilyAnalyzer::ResetData() {
    {
        const std::lock_guard lock(liveMutex_);
        if (store_) store_->Clear();
        growing_.Forget();
        latest_.clear();
        gapRecord_.clear();
        storeError_ = 0;
        refusedError_ = 0;
        shown_.clear();
    }
    labels_.Clear();
    RestoreSpan();
    return 1;
}

// --- Splicing ---------------------------------------------------------------

int CFamilyAnalyzer::CanMergeFiles() { return file_ && module_ ? 1 : 0; }

int CFamilyAnalyzer::GetConfigSize() {
    if (!file_ || !module_) return -1;
    const size_t size = module_->ComparableImage().size();
    return size > 0 ? static_cast<int>(size) : -1;
}

int CFamilyAnalyzer::GetConfigData(void* out) {
    if (!file_ || !module_ || !out) return 0;
    const std::vector<uint8_t> image = module_->ComparableImage();
    std::memcpy(out, image.data(), image.size());
    return static_cast<int>(image.size());
}

int CFamilyAnalyzer::WriteMergedHeader(const std::string& path, uint32_t fromTime, uint32_t toTime) {
    if (!file_ || !module_ || fromTime > toTime) return 0;
    const uint64_t count = (toTime - fromTime) / file_->Interval() + 1;
    HistoryMeta meta = MetaFor(fromTime, count, labels_.Within(fromTime, toTime));
    // The splicer appends the records behind the header: their count is what
    // the file's length holds.
    meta.recordsToEnd = true;
    return WriteHistoryFile(path, std::move(meta), nullptr, 0, 0) ? 1 : 0;
}

int CFamilyAnalyzer::GetRecordSize() { return file_ ? static_cast<int>(file_->RecordSize()) : 0; }

int CFamilyAnalyzer::ReadRawData(uint32_t offset, uint32_t length, void* buffer) {
    if (!file_ || !buffer) return 0;
    return file_->ReadRecordBytes(offset, std::min(length, kMaxRawRead), static_cast<uint8_t*>(buffer));
}

// --- Upload -----------------------------------------------------------------

int CFamilyAnalyzer::GetHistoryFileCount(CModbusR* link) { return module_ ? module_->HistoryFileCount(link) : 0; }

int CFamilyAnalyzer::GetHistoryFileInfo(CModbusR*, int index, uint32_t* startEnd) {
    return module_ && startEnd && module_->HistoryFileSpan(index, startEnd) ? 1 : 0;
}

int CFamilyAnalyzer::UploadHistoryFile(CModbusR* link, uint64_t, std::atomic<int>* progress, std::atomic<int>* cancel) {
    if (!module_ || !module_->KeepsHistory()) return 1;
    const int result = module_->ReadConfig(link, progress, cancel, false);
    if (result == 2) return 2;
    if (result != 0) return 1;
    if (!StartStore(tempPath_)) return 1;
    DescribeInstrument(*module_, nullptr, DevConfig());
    DescribeDevice(link);
    RestoreSpan();
    return 0;
}

int CFamilyAnalyzer::UploadHistoryRange(CModbusR* link, uint64_t, int, uint64_t from, uint64_t to,
                                        std::atomic<int>* progress, std::atomic<int>* cancel) {
    const int perQuery = module_ ? module_->RecordsPerQuery() : 0;
    if (!store_ || perQuery <= 0 || to < from || to > std::numeric_limits<uint32_t>::max()) return 1;
    const uint32_t interval = store_->Interval();
    const uint32_t size = store_->RecordSize();
    const uint64_t total = (to - from) / interval + 1;
    if (total > kMaxUploadRecords) return 1;
    store_->Clear();
    // Record times follow the grid from the first one, so that a change of
    // daylight-saving time inside the range moves no record.
    const int64_t firstUtc = tz::LocalToUtcTime(static_cast<int64_t>(from));
    // The modules copy a reply into a buffer of at least 500 bytes.
    std::vector<uint8_t> batch(std::max<size_t>(512, static_cast<size_t>(perQuery) * size));
    if (progress) *progress = 0;
    for (uint64_t done = 0; done < total;) {
        if (cancel && *cancel != 0) return 2;
        const auto count = static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(perQuery), total - done));
        std::fill(batch.begin(), batch.end(), 0);
        const auto local = static_cast<int64_t>(from + done * interval);
        if (!module_->QueryRecords(link, local, count, batch.data(), static_cast<int>(batch.size()))) return 1;
        for (int k = 0; k < count; ++k) {
            const int64_t time = firstUtc + static_cast<int64_t>((done + static_cast<uint64_t>(k)) * interval);
            if (StoreRecord(time, batch.data() + static_cast<size_t>(k) * size, nullptr) !=
                RecordStore::PutResult::kStored) {
                return 1;
            }
        }
        done += static_cast<uint64_t>(count);
        if (progress) *progress = static_cast<int>(done * 100 / total);
    }
    RestoreSpan();
    return 0;
}

std::unique_ptr<IAnalyzer> CreateFamilyAnalyzer(const Family& family) {
    return std::unique_ptr<IAnalyzer>(new (std::nothrow) CFamilyAnalyzer(family));
}

}  // namespace plotparse

#pragma once
// The family analyzer: history files of the instrument families, the
// instruments themselves through their modules, labels, splicing and uploads.
// Plotparse (38-operation modules) and Tallyparse (48-operation modules) are
// this one class over their Family.
//
// One object serves one use: an open history file, a saved configuration, an
// attached instrument, or a temporary store for live acquisition or upload.
// Labels and display settings of an open history file and of a saved
// configuration are written back to that file when they change, through a
// temporary file renamed into place. Live polls arrive on a port's consumer
// thread while the user interface reads; the live record and the store are
// guarded here.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "analyzer_interface.h"
#include "family.h"
#include "growing_history_file.h"
#include "history_reader.h"
#include "labels.h"
#include "record_store.h"

namespace plotparse {

class CFamilyAnalyzer final : public IAnalyzer {
public:
    explicit CFamilyAnalyzer(const Family& family);
    ~CFamilyAnalyzer() override;

    int GetLabelCount() override;
    int GetLabel(int index, std::string* text, int64_t* time) override;
    int SetLabel(int index, const std::string& text, int64_t time) override;
    int AddLabel(const std::string& text, int64_t time) override;
    int DeleteLabel(int index) override;

    int Open(const std::string& path) override;
    int CreateDataFile(const std::string& identity, const std::string& tempPath, int mode) override;
    int OpenConfigFile(const std::string& path) override;
    int CloseConfigFile() override;
    int AttachDevice(const std::string& identity, const std::string& configPath) override;
    int ReadDeviceConfig(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel) override;
    int FetchDeviceData(int kind, CModbusR* link, int breakType) override;
    std::string GetFileExt() override;
    void RefreshLiveData() override;
    void EndLiveData() override;
    int GetRecordValue(int mode, double* value, double* fraction, int channel, uint64_t time) override;
    // On the records' own grid the records are read in blocks and converted
    // in one pass; any other spacing value by value.
    void GetRecordValues(int channel, uint64_t firstTime, int interval, int count, double* values,
                         int* states) override;
    int GetLiveValue(int channel, double* value, double* fraction) override;
    void ApplySettings() override;
    int SaveToFile(const std::string& path, uint32_t fromTime, uint32_t toTime) override;
    int SetDeviceClock(CModbusR* link) override;
    int ResetData() override;

    int CanMergeFiles() override;
    int GetConfigSize() override;
    int GetConfigData(void* out) override;
    int WriteMergedHeader(const std::string& path, uint32_t fromTime, uint32_t toTime) override;
    int GetRecordSize() override;
    int ReadRawData(uint32_t offset, uint32_t length, void* buffer) override;

    int GetHistoryFileCount(CModbusR* link) override;
    int GetHistoryFileInfo(CModbusR* link, int index, uint32_t* startEnd) override;
    int UploadHistoryFile(CModbusR* link, uint64_t fileStart, std::atomic<int>* progress,
                          std::atomic<int>* cancel) override;
    int UploadHistoryRange(CModbusR* link, uint64_t fileKey, int fileType, uint64_t from, uint64_t to,
                           std::atomic<int>* progress, std::atomic<int>* cancel) override;

    // Why the last Open or OpenConfigFile refused its file.
    HistoryError LastHistoryError() const { return openError_; }
    int LastOpenError(int* systemError) override;
    std::string LastOpenErrorPath() override;
    int LastStoreError(std::string* path) override;
    int LastWriteError(std::string* path) override;
    uint64_t RefusedRecords(int* error) override;

private:
    // Drops every file, store, live value and module.
    void Reset();
    // Reads a history file (or a saved configuration) and loads its module.
    std::unique_ptr<HistoryReader> Load(const std::string& path);
    // The records of the object: the open file's or the store's.
    const RecordSource* Records() const;
    // Sets the block's fields that the records and the module decide.
    void RestoreSpan();
    // Names the instrument just read in the block: its model, the address
    // the link asked it at and, without an alias, the instrument's name.
    void DescribeDevice(const CModbusR* link);
    // Head and metadata for `count` records of Records() from `firstTime`.
    HistoryMeta MetaFor(int64_t firstTime, uint64_t count, const LabelList& labels);
    // Writes the block and labels back to the open file or the saved
    // configuration; true when there was nothing to write or it was written.
    bool Persist(const LabelList& labels);
    bool SaveConfigTo(const std::string& path);
    // Notes how the latest such write ended, for LastWriteError: written, or
    // failed for the reason errno holds; whether it was written.
    bool NoteWrite(const std::string& path, bool written);
    // Applies a changed label list, writing it back first where it belongs to
    // a file; the list stays as it was when that fails.
    bool CommitLabels(LabelList labels);
    // The value of a channel in a record of `size` bytes (in a zeroed buffer
    // large enough for any module) belonging to `time`.
    int Convert(int channel, const uint8_t* record, size_t size, int64_t time, double* value, double* fraction);
    // Swaps the store and forgets the live values, under the live lock.
    void ReplaceStore(std::unique_ptr<RecordStore> store);
    // Puts a record into the store; remembers why the system refused its
    // write.
    RecordStore::PutResult StoreRecord(int64_t time, const uint8_t* record, const uint8_t* gap);
    // The whole store into `path`, appending to the file written last when it can.
    int SaveStore(const std::string& path);
    // A new store at `path` for the module's records in place of any records
    // and labels held; false when the module's configuration gives none.
    bool StartStore(const std::string& path);

    const Family& family_;
    std::unique_ptr<ModuleAdapter> module_;  // first member: its library outlives everything below
    std::unique_ptr<HistoryReader> file_;
    std::string filePath_;
    std::string configFile_;  // the saved configuration this object reads and writes
    std::string configBase_;  // AttachDevice's configuration path, without extension
    std::string tempPath_;
    LabelList labels_;
    // The block as last read from or written to a file, to see what changed.
    std::unique_ptr<_tagDevConfig> persisted_;
    HistoryError openError_ = HistoryError::kNone;
    int openErrno_ = 0;
    std::string openErrorPath_;  // kModuleUnreadable: what the system would not open
    // The latest write of the configuration and labels: written on the
    // connect thread (ReadDeviceConfig) or the user interface's, read after.
    mutable std::mutex writeMutex_;
    std::string writePath_;
    int writeError_ = 0;

    // Shared with the consumer thread of live acquisition.
    std::mutex liveMutex_;
    std::unique_ptr<RecordStore> store_;
    std::vector<uint8_t> latest_;  // the record of the latest good poll
    int64_t latestTime_ = 0;
    // What the break setting records for the slots of a break: the live record
    // of a failed poll, until the instrument answers again. Empty: slots that
    // no record reached are plain breaks.
    std::vector<uint8_t> gapRecord_;
    // errno of the latest record's write into the store, which failed; 0
    // after one that succeeded. Read by the user interface, hence atomic.
    std::atomic<int> storeError_{0};
    // errno of the latest record the store refused since it began. Read by
    // the user interface, hence atomic.
    std::atomic<int> refusedError_{0};
    // The file the store was last saved to whole (the minute's backup), kept
    // current by appending. Used by SaveToFile alone, which its caller never
    // runs twice at once for one object.
    GrowingHistoryFile growing_;
    // What the views see, taken from latest_ by RefreshLiveData.
    std::vector<uint8_t> shown_;
    int64_t shownTime_ = 0;

    // A module object of the open file's model and image, for a column read:
    // conversions with it need no lock, so reads on several threads go side
    // by side. Null without a file or when the module does not load again.
    std::unique_ptr<ModuleAdapter> TakeConverter();
    void ReturnConverter(std::unique_ptr<ModuleAdapter> converter);

    // A conversion sets the module's record time first: one at a time.
    std::mutex convertMutex_;
    // Module objects for column reads, each used by one read at a time.
    std::mutex convertersMutex_;
    std::vector<std::unique_ptr<ModuleAdapter>> converters_;
};

std::unique_ptr<IAnalyzer> CreateFamilyAnalyzer(const Family& family);

}  // namespace plotparse

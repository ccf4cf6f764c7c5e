#pragma once
// The program's facade over one analyzer object. A history document holds one
// for the file it shows, an instrument object one for the instrument it
// acquires from, and the upload and clock tools make their own; they share it
// as std::shared_ptr<CDataManager>, and the last holder deletes it and with it
// the analyzer object.
//
// The manager chooses the analyzer (by file extension, by the extension of a
// saved configuration, or by the instrument's model key), remembers what the
// object was opened for (the mode) and exposes the object's device
// configuration block. Whatever fails, it never points into an object it no
// longer holds: replacing the analyzer clears the configuration pointer, and an
// operation that fails after replacing it leaves the mode None. Every operation
// refuses, instead of failing, when there is no analyzer.
//
// Created, opened and destroyed on the user-interface thread; in live mode the
// port's consumer thread reaches the analyzer object through the instrument,
// and the port's save thread saves it (SaveFile). A save reads the
// configuration block and writes the file header into the instrument module's
// image, so the block is held (a lock of the manager's own) by every save and
// by every write of the block and the module from the user-interface thread:
// EditConfig, ApplySettings and RefreshLiveData. The user-interface thread
// reads the block without it, as nothing else writes it.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "acquisition/analyzer_registry.h"
#include "acquisition/save_outcome.h"
#include "acquisition/saved_config.h"
#include "acquisition/search_record.h"

namespace acquisition {

// What the analyzer object holds.
enum class DataMode : int {
    File = 0,          // a history or report file (OpenFile)
    Live = 1,          // live acquisition of an instrument (CreateTempStore)
    Upload = 3,        // history upload from an instrument (CreateTempStore)
    ClockSync = 4,     // clock synchronisation (CreateTempStore)
    DeviceConfig = 6,  // an instrument configuration (OpenConfigFile, AttachDevice)
    None = 7,          // nothing opened
};

// A block's first and last record times (s).
struct TimeSpan {
    int64_t first = 0;
    int64_t last = 0;
};

class CDataManager {
public:
    explicit CDataManager(const CAnalyzerRegistry& registry = g_AnalyzerRegistry());
    CDataManager(const CDataManager&) = delete;
    CDataManager& operator=(const CDataManager&) = delete;

    // The analyzer object; null until an open or attach operation made one.
    IAnalyzer* Analyzer() const { return analyzer_.get(); }
    DataMode Mode() const { return mode_; }
    // The configuration block inside the analyzer object, once it is filled
    // (see OpenFile, OpenConfigFile, AdoptAnalyzerConfig); null otherwise.
    // Written only through the operations below that hold it.
    const _tagDevConfig* Config() const { return config_; }

    // Changes the block while it is held; false (and nothing runs) without
    // one. ApplySettings then makes the change take effect.
    bool EditConfig(const std::function<void(_tagDevConfig&)>& edit);
    // The analyzer re-derives what depends on the block and writes a changed
    // block back to its file or saved configuration (IAnalyzer::ApplySettings),
    // while the block is held; the file it could not write and why (no fault
    // after a write that succeeded, or when nothing was to be written).
    FileFault ApplySettings();
    // Live mode: the analyzer takes its latest values for the views and the
    // record span of its store into the block (IAnalyzer::RefreshLiveData),
    // while the block is held. With `wait` false a save that holds the block
    // leaves the refresh to the next one (false), so the user-interface thread
    // never waits for a file being written.
    bool RefreshLiveData(bool wait);
    // The block's first and last record times, read while it is held (for a
    // thread other than the user-interface thread); zeros without a block.
    TimeSpan RecordSpan() const;
    // The opened file, or the temporary store.
    const std::string& Path() const { return path_; }
    // The saved configuration found by OpenConfigFile.
    const std::string& ConfigPath() const { return configPath_; }
    // The instrument identity, or the model name the analyzer reported.
    const std::string& Identity() const { return identity_; }

    // Opens a history or report file with the analyzer of its extension; mode
    // File and the file's configuration block on success.
    bool OpenFile(const std::string& path);

    // Opens the saved configuration `name` ("CFG" + port id + "-" + instrument
    // id) found in the product's application-data folder with the analyzer of
    // its extension; mode DeviceConfig and its configuration block on success.
    // When none is found nothing changes.
    bool OpenConfigFile(const std::string& name);

    // Binds an analyzer to an instrument and to its configuration file
    // `configName` in the product's application-data folder. The analyzer in
    // hand is kept when it serves the same model key; otherwise one for the
    // identity's model key replaces it. The saved configuration of the
    // instrument that was there before is not deleted here: it stays until
    // AdoptAnalyzerConfig confirms a new one, so after a failed configuration
    // read the owner can reopen it with OpenConfigFile. The configuration
    // pointer is not touched; `mode` is the mode on success.
    bool AttachDevice(const std::string& identity, const std::string& configName, DataMode mode);

    // For the owner once the analyzer has filled its configuration block (after
    // a successful ReadDeviceConfig or UploadHistoryFile): points the
    // configuration at it and deletes the saved configuration that a new
    // instrument's configuration has replaced. Nothing without an analyzer.
    void AdoptAnalyzerConfig();

    // Holds an analyzer object the program made itself with its blocks filled
    // (the made-up file of the print-style pages' sample printouts); mode
    // File and that object's configuration block.
    void HoldAnalyzer(AnalyzerPtr analyzer);

    // Prepares a temporary store ("temp%d.tmp" in the "Data" folder) for live
    // acquisition (mode Live, with the analyzer attached before), history
    // upload or clock synchronisation (modes Upload, ClockSync, with an
    // analyzer made for the identity's model key). Other modes are refused.
    bool CreateTempStore(const std::string& identity, DataMode mode);
    // After CreateTempStore failed: the file or folder the system would not
    // write and why; no fault when the analyzer refused for another reason
    // (its model has no store).
    const FileFault& TempStoreFault() const { return tempStoreFault_; }
    // While acquiring or uploading: the store's file and why the system
    // refused the latest record's write; no fault while records reach it.
    FileFault StoreFault() const;
    // The file of the configuration and labels (the saved configuration, the
    // open history file) and why its latest write failed; no fault after one
    // that succeeded.
    FileFault WriteFault() const;

    // The value text of a channel at a record time; when the value is valid and
    // `alarm` is given, *alarm receives its alarm class (else it is left as it
    // was).
    std::string GetChannelValueText(int* alarm, int channel, uint64_t time) const;

    // The text of a value in a value state; an infinite value shows "-.--"
    // whatever the state, anything else (NaN too) the analyzer formats.
    std::string FormatValue(int channel, int state, double value) const;

    // The analyzer's GetRecordValue. When the value is valid, both pointers are
    // given and a configuration is in hand, *fraction becomes the value's
    // fraction of the channel's range; a range without width (or a channel
    // outside the block) gives no fraction (0) and the state none, never an
    // infinite or undefined fraction.
    int GetNormalizedValue(int mode, double* value, double* fraction, int channel, uint64_t time) const;

    // A column of the data set: the values of a channel at `count` record
    // times from `first`, `interval` seconds apart, each state into states[i]
    // and the value into values[i]; as GetNormalizedValue gives them (a valid
    // value without a fraction of the channel's range has the state none)
    // when `normalized`, else as the analyzer's GetRecordValue does. The
    // analyzer reads them in one pass (its GetRecordValues): a view over a
    // whole file and the statistics of one read millions of values. May run
    // on several threads at once, as the analyzer allows.
    void ReadColumn(int channel, uint64_t first, int interval, int count, double* values, int* states,
                    bool normalized) const;

    // The analyzer's SetDeviceClock; 0 without an analyzer.
    int SyncDeviceTime(CModbusR* link);

    // Writes the data as a history file (0 and 0 for everything), holding the
    // block. True only when the analyzer wrote it.
    bool SaveFile(const std::string& path, uint32_t fromTime, uint32_t toTime);

    // The extension of the data files the analyzer writes; empty without one.
    std::string GetFileExt() const;

    // Searches from the record's position in its direction, one record interval
    // at a time, for a record where the channel (or any shown channel) is within
    // the tolerance of the value; the record's position becomes the hit's time,
    // or 0 without a hit. A block without a record interval has no hit.
    void FindValue(SearchRecord& record) const;

    // The analyzer's UploadHistoryRange: 0 ok, 1 failure (also without an
    // analyzer), 2 cancelled.
    int UploadHistoryRange(CModbusR* link, uint64_t fileKey, int fileType, uint64_t from, uint64_t to,
                           std::atomic<int>* progress, std::atomic<int>* cancel);

private:
    void ReplaceAnalyzer(AnalyzerPtr analyzer);
    bool ChannelHit(int channel, uint64_t time, double wanted, double tolerance) const;

    // Holds the block: see the top of this file.
    mutable std::mutex blockMutex_;
    const CAnalyzerRegistry& registry_;
    AnalyzerPtr analyzer_;
    DataMode mode_ = DataMode::None;
    _tagDevConfig* config_ = nullptr;
    std::string path_;
    std::string configPath_;
    std::string identity_;
    std::string configName_;  // of the last AttachDevice
    FileFault tempStoreFault_;
    SupersededConfig superseded_;
};

// True for plus or minus infinity; NaN and finite values are not.
bool IsInfiniteValue(double value);

}  // namespace acquisition

#pragma once
// The analyzer contract. An analyzer plug-in understands the history or report
// files of one instrument family (and, for live work, its instruments) and shows
// them to the main program through objects of IAnalyzer. The 44 virtual
// operations below are in slot order, then optional additions (slots 44 to
// 50); each has a default here that refuses, so an analyzer overrides only
// what its family supports. Objects are made by the plug-in's AnalyzerFactory
// and destroyed through the virtual destructor, while the plug-in stays
// loaded.
//
// Texts are UTF-8; times marked UTC are seconds since 1970.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "analyzer_blocks.h"

class CModbusR;

// Value states: the result of a value read, handed on to FormatValue.
inline constexpr int kValueNone = 0;  // an empty text
inline constexpr int kValueValid = 1;
inline constexpr int kValueMissing = 2;     // "-.--"
inline constexpr int kValueNoneMarked = 3;  // "NONE"
inline constexpr int kValueOverflow = 4;    // "##.#"

// Alarm classes (CheckAlarm).
inline constexpr int kAlarmLowLow = 0;
inline constexpr int kAlarmLow = 1;
inline constexpr int kAlarmHigh = 2;
inline constexpr int kAlarmHighHigh = 3;
inline constexpr int kAlarmNormal = 6;

// Why an analyzer refused a file (LastOpenError).
inline constexpr int kOpenErrorUnknown = 0;        // it gives no reason
inline constexpr int kOpenErrorUnreadable = 1;     // the system refused to open or read it
inline constexpr int kOpenErrorNotAFile = 2;       // a folder, a FIFO, a device
inline constexpr int kOpenErrorWrongFormat = 3;    // not a file of this analyzer's kinds
inline constexpr int kOpenErrorNewerVersion = 4;   // written by a later version of its format
inline constexpr int kOpenErrorDamaged = 5;        // its checksums or its layout do not hold
inline constexpr int kOpenErrorWrongLength = 6;    // shorter or longer than it says it is
inline constexpr int kOpenErrorNoModule = 7;       // its instrument module is missing or refuses it
inline constexpr int kOpenErrorOtherAnalyzer = 8;  // a file of another analyzer's instruments
// The system would not open or read what the file needs: its instrument
// module, or the folder of the modules (no descriptor left, say);
// LastOpenErrorPath names it.
inline constexpr int kOpenErrorModuleUnreadable = 9;

// ReadDeviceConfig: the configuration was read, but the file it is saved in
// could not be written (LastWriteError).
inline constexpr int kReadConfigNotSaved = 3;

// Uses of CreateDataFile.
inline constexpr int kDataFileLive = 1;
inline constexpr int kDataFileUpload = 3;
inline constexpr int kDataFileClockSync = 4;

class IAnalyzer {
public:
    IAnalyzer(const IAnalyzer&) = delete;
    IAnalyzer& operator=(const IAnalyzer&) = delete;

    // 0
    virtual ~IAnalyzer() = 0;

    // 1 .. 5: time labels of the open file.
    virtual int GetLabelCount();
    virtual int GetLabel(int index, std::string* text, int64_t* time);  // nonzero ok
    virtual int SetLabel(int index, const std::string& text, int64_t time);
    virtual int AddLabel(const std::string& text, int64_t time);  // nonzero ok
    virtual int DeleteLabel(int index);

    // 6: opens a history or report file; nonzero ok. After success the main
    // program reads GetModelName and the two blocks.
    virtual int Open(const std::string& path);
    // 7: an empty data store backed by a temporary file; mode kDataFileLive,
    // kDataFileUpload or kDataFileClockSync. Nonzero ok.
    virtual int CreateDataFile(const std::string& identity, const std::string& tempPath, int mode);
    // 8, 9: a saved instrument configuration file. Nonzero ok.
    virtual int OpenConfigFile(const std::string& path);
    virtual int CloseConfigFile();
    // 10: binds the object to an instrument identity and its configuration file.
    virtual int AttachDevice(const std::string& identity, const std::string& configPath);
    // 11: reads the configuration from the instrument. 0 ok, nonzero failure
    // (kReadConfigNotSaved: read, but the saved configuration could not be
    // written, see LastWriteError); writes a percentage through progress and
    // stops when *cancel turns nonzero.
    // Long operations like this one and the history uploads run on a worker
    // thread while the UI thread reads progress and sets cancel, hence atomics;
    // either may be null.
    virtual int ReadDeviceConfig(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel);
    // 12: one live poll; kind 0 every fetch, kind 1 also every third fetch.
    virtual int FetchDeviceData(int kind, CModbusR* link, int breakType);
    // 13: extension of the data files this analyzer writes.
    virtual std::string GetFileExt();
    // 14: takes the latest fetched values into what the views read.
    virtual void RefreshLiveData();
    // 15
    virtual void Reserved15();
    // 16: a channel's value at a record time (mode 0) or its accumulated value
    // (mode 1, time 0); the value state. fraction may be null.
    virtual int GetRecordValue(int mode, double* value, double* fraction, int channel, uint64_t time);
    // 17: the latest live value of a channel; the value state.
    virtual int GetLiveValue(int channel, double* value, double* fraction);
    // 18: a report table value; 1 ok, 0 none.
    virtual int GetReportValue(int channel, uint64_t time, double* out);
    // 19
    virtual void Reserved19();
    // 20: re-derive after the main program edited the configuration block.
    virtual void ApplySettings();
    // 21: fills the report header.
    virtual void ReadFileHeader();
    // 22: writes the data as a history file; 0 and 0 mean everything. Nonzero ok.
    virtual int SaveToFile(const std::string& path, uint32_t fromTime, uint32_t toTime);
    // 23: nonzero ok.
    virtual int SetDeviceClock(CModbusR* link);
    // 24: the model name set by Open or OpenConfigFile.
    virtual std::string GetModelName();
    // 25: discards what was read.
    virtual int ResetData();
    // 26 .. 28: value texts and alarm classes from the channel records of the
    // configuration block.
    virtual std::string FormatValue(int state, double value, int channel);
    virtual int CheckAlarm(int channel, double value);
    virtual std::string FormatRangeLimit(int channel, int which);  // which: 0 range low, 1 range high
    // 29, 30: configuration extraction.
    virtual int CanExtractConfig();
    virtual int ExtractConfig();
    // 31 .. 36: file splicing.
    virtual int CanMergeFiles();
    virtual int GetConfigSize();  // bytes, -1 when there is none
    virtual int GetConfigData(void* out);
    virtual int WriteMergedHeader(const std::string& path, uint32_t fromTime, uint32_t toTime);
    virtual int GetRecordSize();
    // Copies raw record bytes (length at most 4096); the number of bytes copied,
    // which is short or 0 past the end of the records.
    virtual int ReadRawData(uint32_t offset, uint32_t length, void* buffer);
    // 37 .. 41: history upload from an instrument.
    virtual int GetHistoryFileCount(CModbusR* link);
    // startEnd receives two u32: start and end time of the file, instrument-local seconds.
    virtual int GetHistoryFileInfo(CModbusR* link, int index, uint32_t* startEnd);
    virtual int GetHistoryFileType();
    // 0 ok, 1 failure, 2 cancelled.
    virtual int UploadHistoryFile(CModbusR* link, uint64_t fileStart, std::atomic<int>* progress,
                                  std::atomic<int>* cancel);
    virtual int UploadHistoryRange(CModbusR* link, uint64_t fileKey, int fileType, uint64_t from, uint64_t to,
                                   std::atomic<int>* progress, std::atomic<int>* cancel);
    // 42, 43
    virtual int Reserved42(int, int, int, int, int, int);
    virtual int Reserved43(int, int, int);
    // 44: why the last Open or OpenConfigFile refused its file (kOpenError...),
    // and the system's error number in *systemError when the system refused
    // to open or read it (else 0). Optional: the default knows no reason.
    virtual int LastOpenError(int* systemError);

    // 45, after the slots above so that theirs stay: a column of values, the
    // channel's value (mode 0) at `count` record times from `firstTime`,
    // `interval` seconds apart, each state into states[i] and the value into
    // values[i], as GetRecordValue gives them one by one. A view over a whole
    // file or its statistics read millions of values; an analyzer that can
    // read its records in blocks does so here. The default asks
    // GetRecordValue for each.
    virtual void GetRecordValues(int channel, uint64_t firstTime, int interval, int count, double* values, int* states);

    // 46: whether the records of a live acquisition or an upload reach the
    // temporary store: 0 while they do (or none came), else the system's error
    // number of the latest record's write, which failed, with the store's file
    // in *path. Records that could not be written are breaks in the store,
    // never values. Optional: the default knows of no failure.
    virtual int LastStoreError(std::string* path);

    // 47: whether the configuration and labels reach their file: 0 when the
    // last write of a saved configuration or of an open history file's
    // configuration and labels succeeded (or none was made), else the
    // system's error number of that write, which failed, with the file in
    // *path. ReadDeviceConfig's save, ApplySettings and the label operations
    // write them; a failed one leaves the file as it was. Optional: the
    // default knows of no failure.
    virtual int LastWriteError(std::string* path);

    // 48: the live acquisition has ended (a stop). The slots it reached hold
    // a record or a break up to the last one polled, and while the instrument
    // was silent or its records could not be written until the end, up to
    // this moment: every save from now on covers the whole acquisition.
    // Optional: the default has nothing to end.
    virtual void EndLiveData();

    // 49: the records of the live acquisition (or the upload) that the store
    // could not write since it began: each is a break in the saved files,
    // never a value. The system's error number of the latest such write in
    // *error (0 when none failed). Optional: the default knows of none.
    virtual uint64_t RefusedRecords(int* error);

    // 50: after LastOpenError's kOpenErrorModuleUnreadable, the file or folder
    // the system would not open or read. Optional: the default names none.
    virtual std::string LastOpenErrorPath();

    // The public data blocks. Not virtual: they take no slot.
    _tagDevConfig& DevConfig() { return devConfig_; }
    const _tagDevConfig& DevConfig() const { return devConfig_; }
    _tagReportHeader& ReportHeader() { return reportHeader_; }
    const _tagReportHeader& ReportHeader() const { return reportHeader_; }

protected:
    // Both blocks start all zero and the model name empty.
    IAnalyzer() = default;

    // The channel record behind a channel number, or null outside the block.
    const _tagChnlInfo* ChannelRecord(int channel) const;

    std::string modelName_;

private:
    _tagDevConfig devConfig_{};
    _tagReportHeader reportHeader_{};
};

// Makes a new analyzer object; empty when it cannot.
using AnalyzerFactory = std::unique_ptr<IAnalyzer> (*)();

#pragma once
// One object of an instrument module as the family analyzers use it. The
// modules come in two forms, with 38 operations (answering "Plotparse") and
// with 48 (answering "Tallyparse"); this is where their difference ends, so
// the analyzer above is written once for both.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer_blocks.h"
#include "platform/codepage.h"

class CModbusR;

namespace plotparse {

class ModuleAdapter {
public:
    virtual ~ModuleAdapter() = default;

    // The module's base name: the model it serves.
    const std::string& Model() const { return model_; }
    // 38 or 48.
    virtual uint16_t Form() const = 0;

    // The configuration image, and loading one; false when the module does
    // not take it whole.
    virtual std::vector<uint8_t> Image() = 0;
    virtual bool LoadImage(std::span<const uint8_t> image) = 0;
    // The image without what belongs to one file rather than to the
    // instrument's configuration (the file block of the 48-operation image),
    // so that files of one configuration compare equal.
    virtual std::vector<uint8_t> ComparableImage() = 0;

    // The module's file header for records from `first` to `last` (UTC). The
    // 48-operation modules also write it into the image's file block.
    virtual std::vector<uint8_t> FileHeader(int64_t first, int64_t last, uint32_t recordSize, uint32_t interval) = 0;
    // Whether a file header read back from a file is one of this module for
    // records of this size (the 48-operation modules read it from the image).
    virtual bool AcceptsFileHeader(std::span<const uint8_t> header, uint32_t recordSize) = 0;

    virtual int ChannelCount() = 0;
    // Bytes of one record; 0 or less without a configuration.
    virtual int RecordSize() = 0;
    virtual int RecordInterval() = 0;
    // Name, unit, decimals, range and alarm limits of a channel; colour,
    // display state and pen are left to the caller.
    virtual void DescribeChannel(int channel, _tagChnlInfo& info) = 0;
    // Whether the channel accumulates, and the name of its accumulation.
    virtual bool DescribeAccumulation(int channel, _tagAccumInfo& info) = 0;
    virtual std::string DataFileExt() = 0;
    // Extension of the saved configurations of this model.
    virtual std::string ConfigFileExt() = 0;

    // The value of a channel in a record of the given time (UTC): a value
    // state (1 a value, 2 to 4 a marked value, 0 none).
    virtual int ConvertValue(int channel, const uint8_t* record, int64_t time, double* value, double* fraction) = 0;
    // Writes the record's own time into it, for models whose records carry it.
    virtual void StampRecord(uint8_t* record, int64_t time) = 0;
    // The accumulated value of a channel from the latest poll.
    virtual bool Total(int channel, double* value) = 0;

    // The instrument. ReadConfig: 0 done, else failure (2 also cancelled);
    // `linkInterval` makes the record interval the link's, not the
    // instrument's own.
    virtual int ReadConfig(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel, bool linkInterval) = 0;
    // Makes the image ready for values of live records (the 48-operation
    // modules read the value size from the image's file block).
    virtual void PrepareRecords() = 0;
    // One poll; on failure the live record shows the substitutes of `breakType`.
    virtual bool Poll(CModbusR* link, int breakType) = 0;
    // Whether the live record a failed poll left under `breakType` is what
    // that break setting records for the slots of the break; when it is not,
    // those slots are plain breaks.
    virtual bool RecordsSubstitute(int) const { return true; }
    // The accumulated values; true when read.
    virtual bool PollTotals(CModbusR* link) = 0;
    // The live record, `size` bytes.
    virtual void CopyLiveRecord(uint8_t* record, int size) = 0;
    virtual int SetClock(CModbusR* link) = 0;

    // The name the instrument holds for itself, as its module read it (8-bit
    // instrument text); none by default: the 38-operation modules read none.
    virtual std::string InstrumentName() { return {}; }

    // History stored in the instrument; none by default.
    virtual bool KeepsHistory() const { return false; }
    virtual int HistoryFileCount(CModbusR*) { return 0; }
    // Start and end of a stored file, instrument-local seconds.
    virtual bool HistoryFileSpan(int, uint32_t*) { return false; }
    // Records asked per query, once the configuration is known.
    virtual int RecordsPerQuery() { return 0; }
    // `count` records from an instrument-local time into out.
    virtual bool QueryRecords(CModbusR*, int64_t, int, uint8_t*, int) { return false; }

protected:
    explicit ModuleAdapter(std::string model) : model_(std::move(model)) {}

private:
    std::string model_;
};

// Loads the module at `path` for the analyzer `analyzerName`, as the model
// `model`: null when it does not load, does not answer that name or gives no
// object; `error` (when given) is then the system's reason when the module
// could not be opened or read, else 0.
std::unique_ptr<ModuleAdapter> LoadModule38(const std::string& path, const std::string& model,
                                            const std::string& analyzerName, int* error);
std::unique_ptr<ModuleAdapter> LoadModule48(const std::string& path, const std::string& model,
                                            const std::string& analyzerName, int* error);

// Copies a fixed 8-bit text of `length` bytes (ending at its first zero) into
// a field, cut at a whole GBK character so that a zero still fits.
template <size_t N>
void CopyInstrumentText(char (&field)[N], const char* text, size_t length) {
    std::memset(field, 0, N);
    const std::string_view bytes(text, strnlen(text, length));
    std::memcpy(field, bytes.data(), platform::GbkPrefixLength(bytes, N - 1));
}

}  // namespace plotparse

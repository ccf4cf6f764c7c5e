// Modules of the 48-operation form (IQZConfig48): records of one 16-bit raw
// value per channel, converted value by value; the file header lives in the
// image's file block; the instrument keeps a history that can be queried by
// time.
#include <algorithm>
#include <cstring>
#include <limits>

#include "module_adapter.h"
#include "module_object.h"

namespace plotparse {
namespace {

constexpr int kTextWidth = 32;
// The alias text of the settings section: 16 bytes, a 0 behind them.
constexpr size_t kAliasBytes = 16;
constexpr int kValueSize = 2;
// The file block is the image's last section.
constexpr size_t kFileBlockSize = 64;
// Bytes of records asked in one query: well inside one reply frame.
constexpr int kQueryBytes = 200;

class Module48 final : public ModuleAdapter {
public:
    Module48(std::unique_ptr<analyzer_modules::ModuleObject<IQZConfig48>> object, std::string model)
        : ModuleAdapter(std::move(model)), object_(std::move(object)), config_(object_->Config()) {}

    uint16_t Form() const override { return 48; }

    std::vector<uint8_t> Image() override {
        const int size = config_.GetConfigImage(nullptr, 0);
        if (size <= 0) return {};
        std::vector<uint8_t> image(static_cast<size_t>(size));
        config_.GetConfigImage(image.data(), size);
        return image;
    }

    bool LoadImage(std::span<const uint8_t> image) override {
        if (image.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return false;
        const int length = static_cast<int>(image.size());
        return config_.SetConfigImage(length, image.data()) == length;
    }

    std::vector<uint8_t> ComparableImage() override {
        std::vector<uint8_t> image = Image();
        if (image.size() >= kFileBlockSize) std::fill(image.end() - kFileBlockSize, image.end(), 0);
        return image;
    }

    std::vector<uint8_t> FileHeader(int64_t first, int64_t last, uint32_t, uint32_t interval) override {
        _tagQZHostHeader48 host{};
        config_.InitFileHeader(&host);
        host.StartTime = static_cast<int32_t>(first);
        host.EndTime = static_cast<int32_t>(last);
        host.RecordInterval = static_cast<int32_t>(interval);
        host.ValueSize = kValueSize;
        // A time the instrument's calendar cannot hold keeps the file block of
        // InitFileHeader, which still gives the value size.
        config_.HostHeaderToFile(&host);
        _tagQZHostHeader48 written{};
        config_.FileHeaderToHost(&written);
        const auto* bytes = reinterpret_cast<const uint8_t*>(&written);
        return {bytes, bytes + sizeof written};
    }

    bool AcceptsFileHeader(std::span<const uint8_t> header, uint32_t recordSize) override {
        if (header.size() != sizeof(_tagQZHostHeader48)) return false;
        _tagQZHostHeader48 host{};
        config_.FileHeaderToHost(&host);
        return host.ValueSize == kValueSize && static_cast<int>(recordSize) == RecordSize();
    }

    int ChannelCount() override { return std::clamp(config_.GetChannelCount(), 0, kMaxChannels); }
    int RecordSize() override { return kValueSize * ChannelCount(); }
    int RecordInterval() override { return config_.GetRecordInterval(); }

    void DescribeChannel(int channel, _tagChnlInfo& info) override {
        char text[kTextWidth] = {};
        int length = config_.GetChannelName(channel, text, kTextWidth);
        CopyInstrumentText(info.Name, text, static_cast<size_t>(std::clamp(length, 0, kTextWidth)));
        std::fill(std::begin(text), std::end(text), 0);
        length = config_.GetChannelUnit(channel, text, kTextWidth);
        CopyInstrumentText(info.Unit, text, static_cast<size_t>(std::clamp(length, 0, kTextWidth)));
        info.Dot = static_cast<uint8_t>(std::clamp(config_.GetChannelParam(channel), 0, 9));
        config_.GetRange(channel, &info.RangeLo, &info.RangeHi);
        // The form gives no alarm limits.
        info.AlarmL = info.AlarmLL = std::numeric_limits<double>::lowest();
        info.AlarmH = info.AlarmHH = std::numeric_limits<double>::max();
    }

    bool DescribeAccumulation(int channel, _tagAccumInfo& info) override {
        if (channel < 0 || channel >= config_.GetEnergyItemCount()) return false;
        char text[kTextWidth] = {};
        const int length = config_.GetEnergyItemText(channel, text, kTextWidth);
        CopyInstrumentText(info.Name, text, static_cast<size_t>(std::clamp(length, 0, kTextWidth)));
        return true;
    }

    std::string DataFileExt() override { return config_.GetDataFileExt(); }
    // The form names no configuration file type: saved configurations are
    // history files without records.
    std::string ConfigFileExt() override { return DataFileExt(); }

    int ConvertValue(int channel, const uint8_t* record, int64_t, double* value, double* fraction) override {
        if (channel < 0 || channel >= ChannelCount()) return 0;
        return config_.ConvertValue(channel, record + kValueSize * channel, value, fraction);
    }

    void StampRecord(uint8_t*, int64_t) override {}

    bool Total(int channel, double* value) override { return config_.GetEnergyItemValue(channel, value) == 1; }

    int ReadConfig(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel, bool linkInterval) override {
        return config_.ReadConfigFromDevice(link, progress, cancel, linkInterval ? 1 : 0);
    }

    void PrepareRecords() override {
        _tagQZHostHeader48 host{};
        config_.InitFileHeader(&host);
    }

    bool Poll(CModbusR* link, int breakType) override {
        return config_.ReadLiveValues(link, static_cast<unsigned>(breakType)) == 1;
    }

    // The form's raw values have no mark for a missing value, and a failed
    // poll fills zeros, which read as readings, for every break setting but
    // keeping the values (1) and the range ends (2: 0xFFFF, 3: 0). A
    // communication break (0) and the marks these instruments cannot show (4
    // to 6) are therefore recorded as breaks.
    bool RecordsSubstitute(int breakType) const override { return breakType != 0 && (breakType < 4 || breakType > 6); }

    bool PollTotals(CModbusR* link) override { return config_.ReadEnergyItems(link) == 1; }

    void CopyLiveRecord(uint8_t* record, int size) override {
        std::fill(record, record + size, 0);
        config_.GetLiveValues(record, size);
    }

    int SetClock(CModbusR* link) override { return config_.SetDeviceClock(link); }

    std::string InstrumentName() override {
        const char* text = config_.GetAliasText();
        return text != nullptr ? std::string(text, strnlen(text, kAliasBytes)) : std::string();
    }

    // The instrument holds one stretch of history, from its earliest record
    // to its clock.
    bool KeepsHistory() const override { return true; }
    int HistoryFileCount(CModbusR* link) override { return config_.ReadDeviceTime(link) == 1 ? 1 : 0; }

    bool HistoryFileSpan(int index, uint32_t* startEnd) override {
        int32_t times[2] = {};
        if (config_.GetFileTimes(0, index, times) != 1) return false;
        startEnd[0] = static_cast<uint32_t>(times[0]);
        startEnd[1] = static_cast<uint32_t>(times[1]);
        return true;
    }

    int RecordsPerQuery() override {
        const int size = RecordSize();
        return size > 0 ? std::max(1, kQueryBytes / size) : 0;
    }

    bool QueryRecords(CModbusR* link, int64_t localTime, int count, uint8_t* out, int capacity) override {
        return config_.QueryByTime(link, 0, 0, localTime, count, out, capacity) == 1;
    }

private:
    std::unique_ptr<analyzer_modules::ModuleObject<IQZConfig48>> object_;
    IQZConfig48& config_;
};

}  // namespace

std::unique_ptr<ModuleAdapter> LoadModule48(const std::string& path, const std::string& model,
                                            const std::string& analyzerName, int* error) {
    auto object = analyzer_modules::ModuleObject<IQZConfig48>::Load(path, analyzerName, error);
    if (!object) return nullptr;
    return std::make_unique<Module48>(std::move(object), model);
}

}  // namespace plotparse

// Modules of the 38-operation form (IQZConfig): whole records converted by the
// module, a file header of the model's own form, no stored history.
#include <array>
#include <limits>

#include "byte_fields.h"
#include "module_adapter.h"
#include "module_object.h"

namespace plotparse {
namespace {

// Widths of the texts this form hands out.
constexpr int kNameWidth = 16;
constexpr int kUnitWidth = 16;
// The live record is copied without a capacity; the form's records are far
// smaller than this.
constexpr size_t kLiveScratch = 64 * 1024;

// Adapts the calls of IQZConfig to the ModuleAdapter interface. The module handles records whole
// and finds a channel's value in them itself, so no offsets are computed here.
class Module38 final : public ModuleAdapter {
public:
    Module38(std::unique_ptr<analyzer_modules::ModuleObject<IQZConfig>> object, std::string model)
        : ModuleAdapter(std::move(model)), object_(std::move(object)), config_(object_->Config()) {}

    uint16_t Form() const override { return 38; }

    // Copies the image out of the module's own pointer. No image, or a size of 0 or less, gives an
    // empty vector.
    std::vector<uint8_t> Image() override {
        uint8_t* image = nullptr;
        const int size = config_.GetConfigImage(&image);
        if (!image || size <= 0) return {};
        return {image, image + size};
    }

    // A call with null asks for the size alone. The image must match it exactly, and the
    // comparison is made in 64 bits so that a very large span cannot wrap into a matching int.
    bool LoadImage(std::span<const uint8_t> image) override {
        const int size = config_.GetConfigImage(nullptr);
        if (static_cast<int64_t>(image.size()) != size) return false;
        config_.SetConfigImage(size, image.data());
        return true;
    }

    // Compared whole, unlike the 48-operation form, whose image ends in a file block that is
    // blanked first.
    std::vector<uint8_t> ComparableImage() override { return Image(); }

    // The module fills the host header and returns the size of its file form. The times are set
    // after that call, so it cannot overwrite them, and before the conversion to file bytes. The
    // record size and interval passed in are not used. An empty result means the module gave no
    // usable size.
    std::vector<uint8_t> FileHeader(int64_t first, int64_t last, uint32_t, uint32_t) override {
        _tagQZHostHeader host{};
        const int size = config_.InitFileHeader(&host);
        if (size <= 0 || size > 256) return {};
        // Time B (file offset 12) is the first record, time A (offset 16) the last.
        host.TimeB = static_cast<int32_t>(first);
        host.TimeA = static_cast<int32_t>(last);
        std::vector<uint8_t> header(static_cast<size_t>(size));
        config_.HostHeaderToFile(&host, header.data());
        return header;
    }

    // The length is compared before decoding, because the module receives a bare pointer without a
    // size. The record size must then agree both with the header and with the module's present
    // configuration.
    bool AcceptsFileHeader(std::span<const uint8_t> header, uint32_t recordSize) override {
        const int size = config_.FileHeaderToHost(nullptr, nullptr);
        if (size <= 0 || static_cast<size_t>(size) != header.size()) return false;
        _tagQZHostHeader host{};
        config_.FileHeaderToHost(&host, header.data());
        return host.RecordSize == recordSize && static_cast<int>(recordSize) == RecordSize();
    }

    // The upper bound keeps channel numbers inside arrays of kMaxChannels, such as the one in
    // Total.
    int ChannelCount() override { return std::clamp(config_.GetChannelCount(), 0, kMaxChannels); }

    // Taken from a newly initialised host header on each call, so it follows the configuration now
    // loaded.
    int RecordSize() override {
        _tagQZHostHeader host{};
        config_.InitFileHeader(&host);
        return host.RecordSize;
    }

    int RecordInterval() override { return config_.GetHeaderParamA(); }

    void DescribeChannel(int channel, _tagChnlInfo& info) override {
        // One byte longer than the width, so a text that fills all 16 bytes still has a 0 behind
        // it.
        char text[kUnitWidth + 1] = {};
        config_.GetChannelName(channel, text, kNameWidth);
        CopyInstrumentText(info.Name, text, kNameWidth);
        // Cleared so that a short unit is not followed by the tail of the channel's name.
        std::fill(std::begin(text), std::end(text), 0);
        config_.GetChannelInfo(channel, text, kUnitWidth);
        CopyInstrumentText(info.Unit, text, kUnitWidth);
        // Clamped before narrowing: -1 becomes 0 rather than 255, and 12 becomes 9.
        info.Dot = static_cast<uint8_t>(std::clamp(config_.GetDecimals(channel), 0, 9));
        config_.GetRange(channel, &info.RangeLo, &info.RangeHi);
        // The second pair is the channel's alarm band where the model keeps
        // limits, else its range again.
        double low1 = 0, high1 = 0, low2 = 0, high2 = 0;
        config_.GetRangeEx(channel, &low1, &high1, &low2, &high2);
        info.AlarmL = low1;
        info.AlarmH = high1;
        info.AlarmLL = std::numeric_limits<double>::lowest();
        info.AlarmHH = std::numeric_limits<double>::max();
    }

    // The total carries the name of its channel. Without a total, info is left untouched.
    bool DescribeAccumulation(int channel, _tagAccumInfo& info) override {
        if (config_.HasTotal(channel) != 1) return false;
        char name[kNameWidth + 1] = {};
        config_.GetChannelName(channel, name, kNameWidth);
        CopyInstrumentText(info.Name, name, kNameWidth);
        return true;
    }

    std::string DataFileExt() override { return config_.GetDataFileExt(); }
    std::string ConfigFileExt() override { return config_.GetConfigFileExt(); }

    int ConvertValue(int channel, const uint8_t* record, int64_t time, double* value, double* fraction) override {
        // The time reaches the module in a call of its own, so it must be set before each
        // conversion.
        config_.SetRecordTime(time);
        return config_.ConvertValue(channel, record, value, fraction);
    }

    void StampRecord(uint8_t* record, int64_t time) override {
        // Models that can give a record time in the instrument's form keep it
        // at the start of the record.
        int local = 0;
        // Overwrites the first 4 bytes of the record, which must be that long. When the module
        // gives no device time, the record stays as it is.
        if (config_.UtcToDeviceTime(time, &local) == 1) StoreLe<int32_t>(record, local);
    }

    // The module hands out its totals together, so they go into an array for all channels and one
    // is picked. On failure *value is not written.
    bool Total(int channel, double* value) override {
        if (channel < 0 || channel >= ChannelCount() || config_.HasTotal(channel) != 1) return false;
        std::array<double, kMaxChannels> totals{};
        if (config_.GetTotals(0, totals.data()) != 1) return false;
        *value = totals[static_cast<size_t>(channel)];
        return true;
    }

    int ReadConfig(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel, bool) override {
        return config_.ReadConfigFromDevice(link, progress, cancel);
    }

    void PrepareRecords() override {}

    bool Poll(CModbusR* link, int breakType) override {
        return config_.ReadLiveValues(link, static_cast<unsigned>(breakType)) == 1;
    }

    // The totals arrive with every poll.
    bool PollTotals(CModbusR*) override { return true; }

    // Bytes the module does not fill come out as 0. A negative size copies nothing, and one above
    // the scratch size copies just the scratch.
    void CopyLiveRecord(uint8_t* record, int size) override {
        std::vector<uint8_t> live(kLiveScratch, 0);
        config_.GetLiveValues(live.data());
        std::copy(live.begin(), live.begin() + std::clamp<int>(size, 0, kLiveScratch), record);
    }

    int SetClock(CModbusR* link) override { return config_.SetDeviceClock(link); }

private:
    // Must stay declared before config_, which refers into it and is initialised from it; members
    // are initialised in order of declaration.
    std::unique_ptr<analyzer_modules::ModuleObject<IQZConfig>> object_;
    IQZConfig& config_;
};

}  // namespace

// Null when the module does not load, with the reason left to Load in *error. Otherwise the
// adapter takes over the loaded object and keeps it for its own lifetime.
std::unique_ptr<ModuleAdapter> LoadModule38(const std::string& path, const std::string& model,
                                            const std::string& analyzerName, int* error) {
    auto object = analyzer_modules::ModuleObject<IQZConfig>::Load(path, analyzerName, error);
    if (!object) return nullptr;
    return std::make_unique<Module38>(std::move(object), model);
}

}  // namespace plotparse

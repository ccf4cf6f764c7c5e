#pragma once
// The base of the 48-operation modules. It holds the image (sections A to D
// and up to 16 channel records), the live buffer, the time pair and the
// object mutex, and does everything the two models share; a model is a table
// (ModelTable48) and the few operations that differ.
#include <array>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "config48_interface.h"
#include "image48.h"

namespace qz_kit48 {

// Where a model keeps the fields its channel records place differently.
struct ChannelFields {
    int channelWord;  // int32
    int flagA;
    int channelByte;
    int flagB;
    int ratio;           // value group of the channel ratio, or -1
    int energy;          // int64 energy x 100, the working form
    int energyStored40;  // 40-bit stored form loaded into the working form, or -1
};

struct ModelTable48 {
    const char* dataFileExt;
    std::span<const int> intervals;  // interval index -> seconds
    uint16_t liveRegister;           // first holding register of the live values
    uint16_t energyRegister;         // first holding register of the energy items
    int fixedEnergyItems;            // energy items, or 0: one per channel
    bool factorFlag;                 // the settings carry section C 24
    ChannelFields channel;
};

class CModule48 : public IQZConfig48 {
public:
    // Raw values are 2 bytes wide until a header says otherwise, so that live
    // values convert after a configuration read alone.
    explicit CModule48(const ModelTable48& table) : table_(table) { d_[section_d::kValueSize] = kNewValueSize; }

    int SetConfigImage(int length, const uint8_t* data) override;
    int GetConfigImage(uint8_t* destination, int capacity) override;
    int FileHeaderToHost(_tagQZHostHeader48* host) override;
    int HostHeaderToFile(const _tagQZHostHeader48* host) override;
    int InitFileHeader(_tagQZHostHeader48* host) override;
    void GetDeviceInfo(_tagQZDeviceInfo* out) override;
    void GetDeviceSettings(_tagQZDeviceSettings* out) override;
    void GetChannelConfig(int channel, _tagQZChannelConfig* out) override;
    void SetDeviceInfo(_tagQZDeviceInfo info) override;
    void SetDeviceSettings(_tagQZDeviceSettings settings) override;
    void SetChannelConfig(int channel, _tagQZChannelConfig config) override;
    void SetEnergyItemValue(int item, _tagQZUnusedArgs40 unused, double value) override;
    int GetMaxRecordCount() override { return kMaxRecordCount; }
    int GetRecordSize() override { return 2 * GetChannelCount(); }
    int GetRecordInterval() override;
    const char* GetAliasText() override;
    int GetHeaderParamC() override;
    int GetChannelCount() override;
    int GetEnergyItemCount() override;
    int GetEnergyItemValue(int item, double* out) override;
    int GetChannelName(int channel, char* out, int capacity) override;
    int GetChannelParam(int channel) override;
    int GetChannelUnit(int channel, char* out, int capacity) override;
    int GetChannelFlagA(int channel) override;
    int GetChannelFlagB(int channel) override;
    void GetRange(int channel, double* low, double* high) override;
    void GetRangeScaled(int channel, double* low2, double* high2, double* low3, double* high3) override;
    int Reserved31(int) override { return 1; }
    std::string GetDataFileExt() override { return table_.dataFileExt; }
    int ReadConfigFromDevice(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel,
                             int useLinkInterval) override;
    int ReadLiveValues(CModbusR* link, unsigned kind) override;
    int ReadEnergyItems(CModbusR* link) override;
    int GetLiveValues(uint8_t* destination, int capacity) override;
    int SetDeviceClock(CModbusR* link) override;
    int ReadDeviceTime(CModbusR* link) override;
    int GetFileTimes(int, int index, int32_t* out) override;
    int QueryByTime(CModbusR* link, int, int, int64_t localTime, int parameter, uint8_t* destination,
                    int capacity) override;
    int ReadEnergyItemsEx(CModbusR* link, int, int, int) override { return ReadEnergyItems(link); }
    int Reserved46() override { return 1; }

    static constexpr int kHostHeaderSize = sizeof(_tagQZHostHeader48);
    static constexpr int kMaxRecordCount = 0x40000;
    static constexpr uint8_t kNewValueSize = 2;
    static constexpr int kLiveWords = 64;
    // Width of the texts GetChannelName, GetChannelUnit and GetEnergyItemText
    // hand out, and of GetChannelKind's record (the kind byte and such a text).
    static constexpr int kTextWidth = 32;
    static constexpr int kKindWidth = 1 + kTextWidth;

protected:
    // The channel record of a channel in [0, count), else null.
    const uint8_t* Channel(int channel) const;
    // The raw value at `raw` as the section D value size says (1 or 2 bytes).
    bool RawValue(const uint8_t* raw, uint16_t* value) const;
    uint8_t SectionC(int offset) const { return c_[static_cast<size_t>(offset)]; }
    // Section B, or during a configuration read the scratch section B that read
    // fills, so that what ReadName writes reaches the image only with the rest.
    uint8_t* SectionB() { return readingB_ != nullptr ? readingB_ : b_.data(); }
    // GetChannelKind's record: the channel's kind byte, then `text` as a text
    // of kTextWidth; the text's length.
    int WriteChannelKind(int channel, std::string_view text, char* out, int capacity);

    // Step 3 of a configuration read: the name in section B. False on failure.
    virtual bool ReadName(CModbusR* link, const std::atomic<int>* cancel) = 0;
    // Flag A of a channel from its device block.
    virtual uint8_t FlagAFromBlock(const uint8_t* block) const = 0;

private:
    using Section = std::array<uint8_t, kSectionSize>;
    using Record = std::array<uint8_t, kChannelRecordSize>;

    int ImageChannels() const { return b_[section_b::kChannelCount]; }
    bool EnergyItemExists(int item) const;
    void StoreEnergy(int item, int64_t centis);  // under the lock
    int64_t EnergyLimitLow() const;
    int64_t EnergyLimitHigh() const;
    bool IntervalFromIndex(unsigned index, int* seconds) const;

    const ModelTable48& table_;
    Section a_{};
    Section b_{};
    std::array<Record, kMaxChannels> channels_{};
    Section c_{};
    Section d_{};
    // The scratch section B of the configuration read in progress, else null.
    uint8_t* readingB_ = nullptr;

    // Guards the live buffer, its validity, the time pair and the energy items.
    mutable std::mutex mutex_;
    std::array<uint16_t, kLiveWords> live_{};
    bool liveIsReading_ = false;
    std::array<int32_t, 2> timePair_{};
};

}  // namespace qz_kit48

/*
 * Polls a flow meter over Modbus and turns its registers into a configuration image, live words
 * and a total. ReadConfigFromDevice fills the image with interval, address, word order and unit
 * texts, and later calls work from it. Each good poll packs the rate and the two halves of the
 * total into three little-endian words, which ConvertValue turns back into doubles. A failed poll
 * goes through Substitute instead. liveMutex_ guards the live words and the total.
 */
#include "w54n74x_config.h"

#include <cmath>
#include <cstring>
#include <string_view>

#include "modbus_r.h"
#include "name_language.h"
#include "output_field.h"
#include "platform/byte_order.h"
#include "request/register_reads.h"
#include "request/request.h"
#include "substitute.h"
#include "truncate_saturated.h"

using namespace platform;
using namespace qz_kit;
using namespace request;

namespace {

constexpr int kFileHeaderSize = 28;
constexpr int kTextWidth = 16;
constexpr int kChannelCountOffset = 3;
constexpr int kWordOrderOffset = 4;
// Two 16-byte unit texts start here, one per channel, so they fill bytes 5 to 36 of the image.
constexpr int kUnitTextsOffset = 5;
constexpr uint16_t kUnitRegisters = 115;
constexpr uint16_t kLiveRegisters = 99;
constexpr double kRateHigh = 1000.0;
constexpr double kTotalHigh = 999999999.999;

// Read as a signed rate these patterns lie far below zero, and as a whole total they lie above
// 999999999, so a reading within range cannot be mistaken for one.
constexpr MarkerSet kMarkers{0x80808080u, 0x86868686u, 0x89898989u};

constexpr LocalText kNames[2] = {{"流量", "Flow", "流量"}, {"流量累积", "Flow accu", "流量累積"}};
constexpr LocalText kLabels[2] = {{"流量累积", "Flow accu", "流量累積"}, {"", "", ""}};
constexpr LocalText kInstrument{"流量表", "Flow meter", "流量表"};

constexpr const char* kQuantities[4] = {"L", "m3", "kg", "t"};
constexpr const char* kTimeBases[3] = {"/s", "/min", "/h"};

// The default also serves selector 0, which ReadConfigFromDevice stores, so a device read selects
// the word-swapped order. Selectors 1 to 3 can come from a loaded image.
WordOrder OrderOf(uint8_t selector) {
    switch (selector) {
        case 1: return WordOrder::kBigEndian;
        case 2: return WordOrder::kLittleEndian;
        case 3: return WordOrder::kByteSwapped;
        default: return WordOrder::kWordSwapped;
    }
}

int WriteTableText(const LocalText* table, int channel, char* out, int capacity) {
    if (out == nullptr || capacity <= 0 || channel < 0 || channel >= CW54N74xCfg::kChannels) return 0;
    const char* text = PickText(table[channel], CurrentTableLanguage());
    return text == nullptr ? 0 : WriteTextField(text, kTextWidth, out, capacity);
}

}  // namespace

CW54N74xCfg::CW54N74xCfg() : Config38Base({kFileHeaderSize, false}) { Substitute(0); }

int CW54N74xCfg::GetHeaderParamA() { return LoadLe<uint16_t>(imageBytes_.data()); }

int CW54N74xCfg::GetAliasKey(char* out, int capacity) {
    if (out == nullptr || capacity <= 0) return 0;
    const char* text = PickText(kInstrument, CurrentTableLanguage());
    return text == nullptr ? 0 : WriteTextField(text, kTextWidth, out, capacity);
}

int CW54N74xCfg::GetChannelName(int channel, char* out, int capacity) {
    return WriteTableText(kNames, channel, out, capacity);
}

int CW54N74xCfg::GetChannelLabel(int channel, char* out, int capacity) {
    return WriteTableText(kLabels, channel, out, capacity);
}

int CW54N74xCfg::GetChannelInfo(int channel, void* out, int capacity) {
    if (!ValidChannel(channel)) return 0;
    const auto* unit = reinterpret_cast<const char*>(imageBytes_.data() + kUnitTextsOffset + kTextWidth * channel);
    // A text that fills all 16 bytes has no terminator, so strnlen stops at the field width.
    return WriteTextOutput(std::string_view(unit, strnlen(unit, kTextWidth)), kTextWidth, out, capacity);
}

void CW54N74xCfg::GetRange(int channel, double* low, double* high) {
    if (low != nullptr) *low = 0.0;
    if (high != nullptr) *high = !ValidChannel(channel) ? 0.0 : channel == 0 ? kRateHigh : kTotalHigh;
}

int CW54N74xCfg::ConvertValue(int channel, const uint8_t* record, double* value, double* fraction) {
    if (record == nullptr || !ValidChannel(channel)) return 0;
    double v = 0.0;
    double f = 0.0;
    int code = 1;
    if (channel == 0) {
        const auto raw = LoadLe<uint32_t>(record);
        code = kMarkers.CodeOf(raw);
        if (code == 1) {
            double low = 0.0;
            double high = 0.0;
            GetRange(channel, &low, &high);
            // The raw word is signed with three decimals: 12500 gives 12.5, and over the range 0
            // to 1000 a fraction of 0.0125.
            v = static_cast<float>(static_cast<int32_t>(raw) / std::pow(10.0, GetDecimals(channel)));
            f = (v - low) / (high - low);
        }
    } else {
        // For channel 1 the offsets come to 4 and 8, so the record must hold 12 bytes. Whole 1234
        // with thousandths 567 gives 1234.567.
        const auto whole = LoadLe<uint32_t>(record + 8 * channel - 4);
        const auto thousandths = LoadLe<uint32_t>(record + 8 * channel);
        for (unsigned marker : {kMarkers.noValue, kMarkers.noRecord, kMarkers.fault}) {
            if (whole == marker || thousandths == marker) {
                code = kMarkers.CodeOf(marker);
                break;
            }
        }
        if (code == 1) v = whole + thousandths / 1000.0;
    }
    if (value != nullptr) *value = v;
    if (fraction != nullptr) *fraction = f;
    return code;
}

int CW54N74xCfg::ReadConfigFromDevice(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel) {
    if (cancel != nullptr && cancel->load() != 0) return 2;
    uint8_t units[6];
    // The three selections arrive in one read, and the image does not change until it has
    // succeeded, so a failure keeps the old image.
    if (ReadInput(link, kUnitRegisters, 3, units, sizeof units) != sizeof units) return 1;
    const int quantity = LoadBe16(units);
    const int timeBase = LoadBe16(units + 2);
    const int totalUnit = LoadBe16(units + 4);
    StoreLe<uint16_t>(imageBytes_.data(), static_cast<uint16_t>(link->_nReadInt));
    imageBytes_[2] = FrameAddress(*link);
    imageBytes_[kChannelCountOffset] = kChannels;
    imageBytes_[kWordOrderOffset] = 0;
    // A selection outside its table leaves the old text.
    if (quantity < 4 && timeBase < 3) {
        // Quantity 1 with time base 2 gives m3/h.
        const std::string rate = std::string(kQuantities[quantity]) + kTimeBases[timeBase];
        WriteTextField(rate, kTextWidth, imageBytes_.data() + kUnitTextsOffset, kTextWidth);
    }
    if (totalUnit < 4)
        WriteTextField(kQuantities[totalUnit], kTextWidth, imageBytes_.data() + kUnitTextsOffset + kTextWidth,
                       kTextWidth);
    if (progress != nullptr) progress->store(100);
    return 0;
}

int CW54N74xCfg::ReadLiveValues(CModbusR* link, unsigned kind) {
    uint8_t data[24];
    if (ReadInput(link, kLiveRegisters, 12, data, sizeof data) != sizeof data) {
        Substitute(kind);
        return 0;
    }
    const WordOrder order = OrderOf(imageBytes_[kWordOrderOffset]);
    const float rate = FloatFromBits(Assemble32(data, order));
    // The halves of the total sit at bytes 16 and 20 of the 24 read; bytes 4 to 15 are not used.
    const uint32_t whole = Assemble32(data + 16, order);
    const uint32_t thousandths = Assemble32(data + 20, order);
    const auto fixedRate = TruncateSaturated<int32_t>(rate * std::pow(10.0, GetDecimals(0)));
    // Locking starts after the exchange with the meter, so a slow reply does not hold up readers
    // of the live values.
    std::lock_guard lock(liveMutex_);
    // Three decimals turn 12.5 into 12500; a rate that yields no integer is stored as the no-value
    // marker.
    StoreLe<uint32_t>(liveBytes_.data(), fixedRate ? static_cast<uint32_t>(*fixedRate) : kMarkers.noValue);
    StoreLe<uint32_t>(liveBytes_.data() + 4, whole);
    StoreLe<uint32_t>(liveBytes_.data() + 8, thousandths);
    flowTotal_ = whole + thousandths / 1000.0;
    return 1;
}

void CW54N74xCfg::Substitute(unsigned kind) {
    const qz_kit::Substitute substitute = SubstituteFor(kind);
    unsigned marker = 0;
    std::lock_guard lock(liveMutex_);
    if (kMarkers.Pick(substitute, &marker)) {
        for (int word = 0; word < kChannels + 1; ++word) StoreLe<uint32_t>(liveBytes_.data() + 4 * word, marker);
    } else if (substitute == qz_kit::Substitute::kRangeHigh || substitute == qz_kit::Substitute::kRangeLow) {
        const double end = substitute == qz_kit::Substitute::kRangeHigh ? kRateHigh : 0.0;
        // Range ends touch the rate word alone: the high end stores 1000000, which ConvertValue
        // reads back as 1000. The total words keep what they held.
        StoreLe<int32_t>(liveBytes_.data(), TruncateSaturated<int32_t>(1000.0 * end).value_or(0));
    }
}

int CW54N74xCfg::GetTotals(int, double* out) {
    if (out == nullptr) return 0;
    std::lock_guard lock(liveMutex_);
    // Substitute leaves flowTotal_ alone, so after a failed poll this is still the total of the
    // last good one, or 0 before the first.
    out[0] = flowTotal_;
    return 1;
}

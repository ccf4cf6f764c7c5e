/*
 * Adapts the common CModule48 code to one power meter. The constructor hands the base class a
 * constant table of registers and record offsets, and the overrides supply what differs: a fixed
 * name, a constant flag, the item texts and the scaling. ConvertValue picks its formula by channel
 * number and takes the ratios from the channel records.
 */
#include "y8bs574_config.h"

#include <array>
#include <cstring>

#include "output_field.h"

namespace {

constexpr std::array kIntervals{1, 2, 5, 10, 15, 30, 60, 120, 240};

const qz_kit48::ModelTable48 kTable{
    .dataFileExt = "VGY",
    .intervals = kIntervals,
    .liveRegister = 0x26,
    .energyRegister = 0x34,
    .fixedEnergyItems = 3,
    .factorFlag = true,
    .channel = {.channelWord = 97,
                .flagA = 101,
                .channelByte = 102,
                .flagB = 103,
                .ratio = 104,
                .energy = 107,
                .energyStored40 = 92},
};

constexpr char kName[8] = "Y8BS574";
constexpr const char* kEnergyTexts[] = {"P", "Q", "S"};
constexpr float kLineFactor = 1.732f;

const char* EnergyItemText(int item) { return item >= 0 && item < 3 ? kEnergyTexts[item] : ""; }

}  // namespace

CY8BS574Cfg::CY8BS574Cfg() : CModule48(kTable) {}

bool CY8BS574Cfg::ReadName(CModbusR*, const std::atomic<int>*) {
    // Copies all eight bytes, seven characters and the terminator, without asking the instrument.
    std::memcpy(SectionB() + qz_kit48::section_b::kName, kName, sizeof kName);
    return true;
}

uint8_t CY8BS574Cfg::FlagAFromBlock(const uint8_t*) const { return 1; }

int CY8BS574Cfg::GetEnergyItemText(int item, char* out, int capacity) {
    return qz_kit::WriteMeasuredText(EnergyItemText(item), kTextWidth, out, capacity);
}

int CY8BS574Cfg::GetChannelKind(int channel, char* out, int capacity) {
    return WriteChannelKind(channel, EnergyItemText(channel), out, capacity);
}

int CY8BS574Cfg::ConvertValue(int channel, const uint8_t* raw, double* value, double* fraction) {
    const uint8_t* record = Channel(channel);
    uint16_t r = 0;
    if (record == nullptr || !RawValue(raw, &r)) return 0;
    const auto signedRaw = static_cast<int16_t>(r);
    const auto ratio = [this](int c) {
        return static_cast<double>(qz_kit48::DecodeValueGroup(Channel(c) + kTable.channel.ratio));
    };
    double v = 0.0;
    if (channel < 3) {
        v = ratio(channel) * r / 1000.0;
    } else if (channel < 6) {
        v = ratio(channel) * r / 100.0;
        // Raw 10000 at ratio 1 gives 100, or 173.2 when the flag in section C is set.
        if (SectionC(qz_kit48::section_c::kFactorFlag) != 0) v *= kLineFactor;
    } else if (channel < 9) {
        // Channels 6 to 8 combine the ratios of two earlier records: channel 7 uses those of 1 and
        // 4. Raw 2000 with ratios 10 and 5 gives 100.
        const int k = channel - 6;
        v = ratio(k) * signedRaw * ratio(k + 3) / 1000.0;
    } else {
        v = signedRaw / 1000.0;
    }
    double low = 0.0;
    double high = 0.0;
    GetRange(channel, &low, &high);
    if (value != nullptr) *value = static_cast<float>(v);
    if (fraction != nullptr) *fraction = low == high ? 0.0 : static_cast<float>(r / 65535.0);
    return 1;
}

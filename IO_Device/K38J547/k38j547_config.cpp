/*
 * Fits the shared CModule48 to one meter: kTable supplies its registers, record offsets and
 * intervals, and the overrides cover what a table cannot express. ReadName fills section B from
 * the instrument, while the channel methods work on the channel's record and return 0 when there
 * is none.
 */
#include "k38j547_config.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "device_reads48.h"

namespace {

constexpr std::array kIntervals{1, 2, 5, 10, 15, 30, 60, 120, 240, 600, 1200, 1800};

const qz_kit48::ModelTable48 kTable{
    .dataFileExt = "BWN",
    .intervals = kIntervals,
    .liveRegister = 0x20,
    .energyRegister = 0x30,
    .fixedEnergyItems = 0,
    .factorFlag = false,
    .channel = {.channelWord = 100,
                .flagA = 104,
                .channelByte = 105,
                .flagB = 106,
                .ratio = -1,
                .energy = 92,
                .energyStored40 = -1},
};

constexpr uint16_t kNameAddress = 0xC002;
constexpr int kNameBytes = 17;
constexpr int kChannelNameBytes = 32;

}  // namespace

CK38JCfg::CK38JCfg() : CModule48(kTable) {}

bool CK38JCfg::ReadName(CModbusR* link, const std::atomic<int>* cancel) {
    uint8_t* name = SectionB() + qz_kit48::section_b::kName;
    // A failed read leaves before the closing 0 is written.
    if (!qz_kit48::ReadConfigBytes(link, kNameAddress, kNameBytes, name, cancel)) return false;
    // The instrument sends 17 bytes with no promise of a 0: the alias text ends here.
    name[qz_kit48::section_b::kNameSize] = 0;
    return true;
}

uint8_t CK38JCfg::FlagAFromBlock(const uint8_t* block) const { return block[qz_kit48::device_block::kFlagA]; }

// Items and channels share their numbers, so an item's text is its channel's name.
int CK38JCfg::GetEnergyItemText(int item, char* out, int capacity) { return GetChannelName(item, out, capacity); }

int CK38JCfg::GetChannelKind(int channel, char* out, int capacity) {
    const uint8_t* record = Channel(channel);
    if (record == nullptr) return 0;
    const auto* name = reinterpret_cast<const char*>(record + qz_kit48::record_field::kName);
    // strnlen stops at 32 bytes because a name filling its field has no closing 0.
    return WriteChannelKind(channel, std::string_view(name, strnlen(name, kChannelNameBytes)), out, capacity);
}

int CK38JCfg::ConvertValue(int channel, const uint8_t* raw, double* value, double* fraction) {
    uint16_t r = 0;
    if (Channel(channel) == nullptr || !RawValue(raw, &r)) return 0;
    double low = 0.0;
    double high = 0.0;
    GetRange(channel, &low, &high);
    // The raw word spans the range: with 0 to 100, 65535 gives 100 and 13107 gives 20.
    const double scaled = low + (high - low) * r / 65535.0;
    // The range may run downwards, and std::clamp needs its lower bound first, hence min and max.
    if (value != nullptr) *value = std::clamp(scaled, std::min(low, high), std::max(low, high));
    if (fraction != nullptr) *fraction = low == high ? 0.0 : static_cast<float>(r / 65535.0);
    return 1;
}

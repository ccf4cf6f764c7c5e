/*
 * Holds the constant tables that link the three levels of an input's setup: the index kind decides
 * the channel types offered, the channel type decides the signal codes, and a code leads to its
 * default ranges and decimals. The lookups return references or spans into static data and answer
 * unknown numbers with an empty row or span, so stored values can be passed in unchecked.
 */
#include "k04_signal_table.h"

#include <algorithm>
#include <array>

namespace k04t77x {
namespace {

// Sorted by code: looked up, never walked in code order.
constexpr std::array<SignalTypeInfo, 38> kSignals{{
    {0, "Cold", 0, 0, 0, 0, 0, 0, 0},
    {100, "4-20mA", 3, 1000, 0, 1, 20000, 4000, 3},
    {101, "0-20mA", 3, 1000, 0, 1, 20000, 0, 3},
    {102, "0-10mA", 3, 1000, 0, 1, 10000, 0, 3},
    {200, "0-5V", 3, 1000, 0, 1, 5000, 0, 3},
    {201, "1-5V", 3, 1000, 0, 1, 5000, 1000, 3},
    {202, "0-10V", 3, 1000, 0, 1, 10000, 0, 3},
    {203, "0_20mV", 3, 1000, 0, 1, 20000, 0, 3},
    {204, "0_100mV", 3, 1000, 0, 1, 10000, 0, 2},
    {300, "400R", 1, 4000, 0, 1, 4000, 0, 1},
    {301, "175R", 2, 17500, 0, 2, 17500, 0, 2},
    {400, "PT100", 1, 6500, -2000, 1, 6500, -2000, 1},
    {401, "PT100II", 1, 1500, -500, 1, 1500, -500, 1},
    {402, "Cu50", 1, 1500, -500, 1, 1500, -500, 1},
    {403, "Cu53", 1, 1500, -500, 1, 1500, -500, 1},
    {404, "BA1", 1, 6500, -2000, 1, 6500, -2000, 1},
    {405, "BA2", 1, 6500, -2000, 1, 6500, -2000, 1},
    {500, "S", 1, 17690, -500, 1, 17690, -500, 1},
    {501, "R", 1, 17680, -500, 1, 17680, -500, 1},
    {502, "B", 1, 18170, 0, 1, 18170, 0, 1},
    {503, "K", 1, 13720, -2700, 1, 13720, -2700, 1},
    {504, "N", 1, 13000, -2700, 1, 13000, -2700, 1},
    {505, "E", 1, 10000, -2700, 1, 10000, -2700, 1},
    {506, "J", 1, 12000, -2100, 1, 12000, -2100, 1},
    {507, "T", 1, 3850, -2700, 1, 3850, -2700, 1},
    {508, "WRE5_26", 1, 23100, 0, 1, 23100, 0, 1},
    {509, "WRE3_25", 1, 23100, 0, 1, 23100, 0, 1},
    {510, "F1", 1, 20000, 7000, 1, 20000, 7000, 1},
    {511, "F2", 1, 20000, 7000, 1, 20000, 7000, 1},
    {600, "FR", 0, 10000, 0, 0, 10000, 0, 0},
    {601, "FRII", 1, 10000, 0, 1, 10000, 0, 1},
    {602, "Pulse", 0, 10000, 0, 0, 10000, 0, 0},
    {610, "DI", 0, 1, 0, 0, 1, 0, 0},
    {700, "Sin", 3, 1000, 0, 1, 1000, 0, 3},
    {701, "Cos", 3, 1000, 0, 1, 1000, 0, 3},
    {702, "Tri", 3, 1000, 0, 1, 1000, 0, 3},
    {703, "Sqr", 3, 1000, 0, 1, 1000, 0, 3},
    {800, "Com", 3, 1000, 0, 1, 1000, 0, 3},
}};

// Shares code 0 with the first table row; only the empty name tells the two apart.
constexpr SignalTypeInfo kUnknown{0, "", 0, 0, 0, 0, 0, 0, 0};

// The order in these lists is the order of the page's items, and the first code is the default
// after a change of type. Codes 0 and 602 are in no list, but FindSignal still resolves them.
constexpr int kCurrent[] = {100, 101, 102};
constexpr int kVoltage[] = {200, 201, 202, 203, 204};
constexpr int kResistance[] = {300, 301};
constexpr int kThermocouple[] = {500, 501, 502, 503, 504, 505, 506, 507, 508, 509, 510, 511};
constexpr int kRtd[] = {400, 401, 402, 403, 404, 405};
constexpr int kVirtual[] = {700, 701, 702, 703};
constexpr int kFrequency[] = {600, 601};
constexpr int kCommunication[] = {800};
constexpr int kDigital[] = {610};
// The position is the channel type number, so a new type must be added at the matching place.
constexpr std::array<std::span<const int>, kChannelTypeCount> kTypeSignals{
    kCurrent, kVoltage, kResistance, kThermocouple, kRtd, kVirtual, kFrequency, kCommunication, kDigital};

// The page uses positions in this list as type numbers, so it must stay 0, 1, 2 and so on without
// gaps.
constexpr int kUniversalTypes[] = {0, 1, 2, 3, 4, 5};
constexpr int kTcType[] = {3};
constexpr int kRtdType[] = {4};
constexpr int kFrequencyType[] = {6};
constexpr int kDigitalType[] = {8};
constexpr int kCommunicationType[] = {7};

}  // namespace

// The binary search finds the first row not below the code, which may be a different one: 550
// lands on 600. The equality test turns that into kUnknown.
const SignalTypeInfo& FindSignal(int code) {
    const auto found = std::lower_bound(kSignals.begin(), kSignals.end(), code,
                                        [](const SignalTypeInfo& row, int c) { return row.code < c; });
    return found != kSignals.end() && found->code == code ? *found : kUnknown;
}

std::span<const int> ChannelTypeSignals(int channelType) {
    if (channelType < 0 || channelType >= kChannelTypeCount) return {};
    return kTypeSignals[static_cast<std::size_t>(channelType)];
}

// Kinds without a case, such as 5 and 6, get an empty span; the page then offers no type and
// SetChannelType changes nothing.
std::span<const int> KindChannelTypes(int kind) {
    switch (kind) {
        case 0: return kUniversalTypes;
        case 1: return kTcType;
        case 2: return kRtdType;
        case 3: return kFrequencyType;
        case 4: return kDigitalType;
        case 7: return kCommunicationType;
        default: return {};
    }
}

}  // namespace k04t77x

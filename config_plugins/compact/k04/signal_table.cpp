/*
 * Answers three lookups over constant tables, which chain into one path: KindChannelTypes gives
 * the channel types of a kind, ChannelTypeSignals the signal codes of a type, and FindSignal the
 * row of a code. Kind 1, for example, leads to type 3, whose first code is 500, the row "S" with a
 * default scale of -500 to 17690 at one decimal, that is -50.0 to 1769.0. Input outside the tables
 * gives an empty span or the unknown row, never an error. The results refer to static data, so
 * callers may keep them.
 */
#include "signal_table.h"

#include <algorithm>
#include <array>

namespace k04 {
namespace {

// Sorted by code: looked up, never walked in code order.
// One signal a row.
// clang-format off
constexpr std::array<SignalTypeInfo, 38> kSignals{{
    {.code = 0, .name = "Cold", .maxDecimals = 0, .scaleHigh = 0, .scaleLow = 0, .scaleDecimals = 0, .signalHigh = 0, .signalLow = 0, .signalDecimals = 0},
    {.code = 100, .name = "4-20mA", .maxDecimals = 3, .scaleHigh = 1000, .scaleLow = 0, .scaleDecimals = 1, .signalHigh = 20000, .signalLow = 4000, .signalDecimals = 3},
    {.code = 101, .name = "0-20mA", .maxDecimals = 3, .scaleHigh = 1000, .scaleLow = 0, .scaleDecimals = 1, .signalHigh = 20000, .signalLow = 0, .signalDecimals = 3},
    {.code = 102, .name = "0-10mA", .maxDecimals = 3, .scaleHigh = 1000, .scaleLow = 0, .scaleDecimals = 1, .signalHigh = 10000, .signalLow = 0, .signalDecimals = 3},
    {.code = 200, .name = "0-5V", .maxDecimals = 3, .scaleHigh = 1000, .scaleLow = 0, .scaleDecimals = 1, .signalHigh = 5000, .signalLow = 0, .signalDecimals = 3},
    {.code = 201, .name = "1-5V", .maxDecimals = 3, .scaleHigh = 1000, .scaleLow = 0, .scaleDecimals = 1, .signalHigh = 5000, .signalLow = 1000, .signalDecimals = 3},
    {.code = 202, .name = "0-10V", .maxDecimals = 3, .scaleHigh = 1000, .scaleLow = 0, .scaleDecimals = 1, .signalHigh = 10000, .signalLow = 0, .signalDecimals = 3},
    {.code = 203, .name = "0_20mV", .maxDecimals = 3, .scaleHigh = 1000, .scaleLow = 0, .scaleDecimals = 1, .signalHigh = 20000, .signalLow = 0, .signalDecimals = 3},
    {.code = 204, .name = "0_100mV", .maxDecimals = 3, .scaleHigh = 1000, .scaleLow = 0, .scaleDecimals = 1, .signalHigh = 10000, .signalLow = 0, .signalDecimals = 2},
    {.code = 300, .name = "400R", .maxDecimals = 1, .scaleHigh = 4000, .scaleLow = 0, .scaleDecimals = 1, .signalHigh = 4000, .signalLow = 0, .signalDecimals = 1},
    {.code = 301, .name = "175R", .maxDecimals = 2, .scaleHigh = 17500, .scaleLow = 0, .scaleDecimals = 2, .signalHigh = 17500, .signalLow = 0, .signalDecimals = 2},
    {.code = 400, .name = "PT100", .maxDecimals = 1, .scaleHigh = 6500, .scaleLow = -2000, .scaleDecimals = 1, .signalHigh = 6500, .signalLow = -2000, .signalDecimals = 1},
    {.code = 401, .name = "PT100II", .maxDecimals = 1, .scaleHigh = 1500, .scaleLow = -500, .scaleDecimals = 1, .signalHigh = 1500, .signalLow = -500, .signalDecimals = 1},
    {.code = 402, .name = "Cu50", .maxDecimals = 1, .scaleHigh = 1500, .scaleLow = -500, .scaleDecimals = 1, .signalHigh = 1500, .signalLow = -500, .signalDecimals = 1},
    {.code = 403, .name = "Cu53", .maxDecimals = 1, .scaleHigh = 1500, .scaleLow = -500, .scaleDecimals = 1, .signalHigh = 1500, .signalLow = -500, .signalDecimals = 1},
    {.code = 404, .name = "BA1", .maxDecimals = 1, .scaleHigh = 6500, .scaleLow = -2000, .scaleDecimals = 1, .signalHigh = 6500, .signalLow = -2000, .signalDecimals = 1},
    {.code = 405, .name = "BA2", .maxDecimals = 1, .scaleHigh = 6500, .scaleLow = -2000, .scaleDecimals = 1, .signalHigh = 6500, .signalLow = -2000, .signalDecimals = 1},
    {.code = 500, .name = "S", .maxDecimals = 1, .scaleHigh = 17690, .scaleLow = -500, .scaleDecimals = 1, .signalHigh = 17690, .signalLow = -500, .signalDecimals = 1},
    {.code = 501, .name = "R", .maxDecimals = 1, .scaleHigh = 17680, .scaleLow = -500, .scaleDecimals = 1, .signalHigh = 17680, .signalLow = -500, .signalDecimals = 1},
    {.code = 502, .name = "B", .maxDecimals = 1, .scaleHigh = 18170, .scaleLow = 0, .scaleDecimals = 1, .signalHigh = 18170, .signalLow = 0, .signalDecimals = 1},
    {.code = 503, .name = "K", .maxDecimals = 1, .scaleHigh = 13720, .scaleLow = -2700, .scaleDecimals = 1, .signalHigh = 13720, .signalLow = -2700, .signalDecimals = 1},
    {.code = 504, .name = "N", .maxDecimals = 1, .scaleHigh = 13000, .scaleLow = -2700, .scaleDecimals = 1, .signalHigh = 13000, .signalLow = -2700, .signalDecimals = 1},
    {.code = 505, .name = "E", .maxDecimals = 1, .scaleHigh = 10000, .scaleLow = -2700, .scaleDecimals = 1, .signalHigh = 10000, .signalLow = -2700, .signalDecimals = 1},
    {.code = 506, .name = "J", .maxDecimals = 1, .scaleHigh = 12000, .scaleLow = -2100, .scaleDecimals = 1, .signalHigh = 12000, .signalLow = -2100, .signalDecimals = 1},
    {.code = 507, .name = "T", .maxDecimals = 1, .scaleHigh = 3850, .scaleLow = -2700, .scaleDecimals = 1, .signalHigh = 3850, .signalLow = -2700, .signalDecimals = 1},
    {.code = 508, .name = "WRE5_26", .maxDecimals = 1, .scaleHigh = 23100, .scaleLow = 0, .scaleDecimals = 1, .signalHigh = 23100, .signalLow = 0, .signalDecimals = 1},
    {.code = 509, .name = "WRE3_25", .maxDecimals = 1, .scaleHigh = 23100, .scaleLow = 0, .scaleDecimals = 1, .signalHigh = 23100, .signalLow = 0, .signalDecimals = 1},
    {.code = 510, .name = "F1", .maxDecimals = 1, .scaleHigh = 20000, .scaleLow = 7000, .scaleDecimals = 1, .signalHigh = 20000, .signalLow = 7000, .signalDecimals = 1},
    {.code = 511, .name = "F2", .maxDecimals = 1, .scaleHigh = 20000, .scaleLow = 7000, .scaleDecimals = 1, .signalHigh = 20000, .signalLow = 7000, .signalDecimals = 1},
    {.code = 600, .name = "FR", .maxDecimals = 0, .scaleHigh = 10000, .scaleLow = 0, .scaleDecimals = 0, .signalHigh = 10000, .signalLow = 0, .signalDecimals = 0},
    {.code = 601, .name = "FRII", .maxDecimals = 1, .scaleHigh = 10000, .scaleLow = 0, .scaleDecimals = 1, .signalHigh = 10000, .signalLow = 0, .signalDecimals = 1},
    {.code = 602, .name = "Pulse", .maxDecimals = 0, .scaleHigh = 10000, .scaleLow = 0, .scaleDecimals = 0, .signalHigh = 10000, .signalLow = 0, .signalDecimals = 0},
    {.code = 610, .name = "DI", .maxDecimals = 0, .scaleHigh = 1, .scaleLow = 0, .scaleDecimals = 0, .signalHigh = 1, .signalLow = 0, .signalDecimals = 0},
    {.code = 700, .name = "Sin", .maxDecimals = 3, .scaleHigh = 1000, .scaleLow = 0, .scaleDecimals = 1, .signalHigh = 1000, .signalLow = 0, .signalDecimals = 3},
    {.code = 701, .name = "Cos", .maxDecimals = 3, .scaleHigh = 1000, .scaleLow = 0, .scaleDecimals = 1, .signalHigh = 1000, .signalLow = 0, .signalDecimals = 3},
    {.code = 702, .name = "Tri", .maxDecimals = 3, .scaleHigh = 1000, .scaleLow = 0, .scaleDecimals = 1, .signalHigh = 1000, .signalLow = 0, .signalDecimals = 3},
    {.code = 703, .name = "Sqr", .maxDecimals = 3, .scaleHigh = 1000, .scaleLow = 0, .scaleDecimals = 1, .signalHigh = 1000, .signalLow = 0, .signalDecimals = 3},
    {.code = 800, .name = "Com", .maxDecimals = 3, .scaleHigh = 1000, .scaleLow = 0, .scaleDecimals = 1, .signalHigh = 1000, .signalLow = 0, .signalDecimals = 3},
}};
// clang-format on

constexpr SignalTypeInfo kUnknown{.code = 0, .name = ""};

// In each of these lists the first code is the type's default, so reordering a list changes that
// default. Every code needs a row in kSignals, or FindSignal returns the unknown row for it. Codes
// 0 and 602 have rows but stand in no list: they can be looked up but are not offered for a
// channel type.
constexpr int kCurrent[] = {100, 101, 102};
// The rows behind these codes do not share one number of signal decimals: 203 holds 20000 at three
// decimals, which is 20.000, while 204 holds 10000 at two, which is 100.00. Read signalDecimals
// from the row and do not assume it from the type.
constexpr int kVoltage[] = {200, 201, 202, 203, 204};
constexpr int kResistance[] = {300, 301};
constexpr int kThermocouple[] = {500, 501, 502, 503, 504, 505, 506, 507, 508, 509, 510, 511};
// The codes of this list are lower than those of kThermocouple, yet its channel type is the higher
// one, 4 against 3.
constexpr int kRtd[] = {400, 401, 402, 403, 404, 405};
constexpr int kVirtual[] = {700, 701, 702, 703};
// The type's codes end at 601 although the table goes on with 602 and 610; 610 belongs to the
// digital type.
constexpr int kFrequency[] = {600, 601};
constexpr int kCommunication[] = {800};
constexpr int kDigital[] = {610};
// The position is the channel type, so this order must agree with kChannelTypeTc = 3,
// kChannelTypeRtd = 4 and kChannelTypeDi = 8. A list left out at the end would still compile and
// leave an empty span for that type.
constexpr std::array<std::span<const int>, kChannelTypeCount> kTypeSignals{
    kCurrent, kVoltage, kResistance, kThermocouple, kRtd, kVirtual, kFrequency, kCommunication, kDigital};

// The numbers in these six lists are channel types, that is positions in kTypeSignals, not signal
// codes. Kind 0 stops at 5, so frequency, communication and digital signals are reached only
// through kinds of their own.
constexpr int kUniversalTypes[] = {0, 1, 2, 3, 4, 5};
constexpr int kTcType[] = {3};
constexpr int kRtdType[] = {4};
constexpr int kFrequencyType[] = {6};
constexpr int kDigitalType[] = {8};
constexpr int kCommunicationType[] = {7};

}  // namespace

// A binary search, so kSignals must stay sorted by code; a row inserted out of order could make
// itself or others impossible to find. The result for an unknown code also has code 0, the same as
// the real row "Cold", so tell the two apart by the empty name and not by the code.
const SignalTypeInfo& FindSignal(int code) {
    const auto found = std::lower_bound(kSignals.begin(), kSignals.end(), code,
                                        [](const SignalTypeInfo& row, int c) { return row.code < c; });
    // lower_bound gives the first row whose code is not less, which need not be a match: 103 lands
    // on the row of 200 and is turned down by the comparison. For 900 it gives end(), which must
    // be tested before found is read.
    return found != kSignals.end() && found->code == code ? *found : kUnknown;
}

std::span<const int> ChannelTypeSignals(int channelType) {
    // The test comes before the cast, since a negative type would become a huge index.
    if (channelType < 0 || channelType >= kChannelTypeCount) return {};
    return kTypeSignals[static_cast<std::size_t>(channelType)];
}

// A kind and its channel type are different numbers: kind 3 gives type 6 and kind 4 gives type 8,
// and only kind 7 has a single type of the same number. Kinds 5 and 6 fall to the default with all
// other values and offer nothing, so a caller has to cope with an empty span.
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

}  // namespace k04

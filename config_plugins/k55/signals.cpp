#include "signals.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace k55 {
namespace {

// view high, view low, signal high, signal low, view and signal decimals.
constexpr Signal kShared[] = {
    {"4-20mA", 10000, 0, 20000, 4000, 2, 3},
    {"20mA", 10000, 0, 20000, 0, 2, 3},
    {"1-5V", 10000, 0, 5000, 1000, 2, 3},
    {"5V", 10000, 0, 5000, 0, 2, 3},
    {"10V", 10000, 0, 10000, 0, 2, 3},
    {"20mV", 2000, 0, 20000, 0, 2, 3},
    {"100mV", 1000, 0, 10000, 0, 1, 2},
    {"400\u03a9", 4000, 0, 4000, 0, 1, 1},
    {"175\u03a9", 1750, 0, 1750, 0, 1, 1},
    {"PT100", 6500, -2000, 6500, -2000, 1, 1},
    {"Cu50", 1500, -500, 1500, -500, 1, 1},
    {"Cu53", 1500, -500, 1500, -500, 1, 1},
    {"BA1", 650, -200, 6500, -2000, 0, 1},
    {"BA2", 650, -200, 6500, -2000, 0, 1},
    {"S", 1768, -50, 17680, -500, 0, 1},
    {"R", 1768, -50, 17680, -500, 0, 1},
    {"B", 1820, 0, 1820, 0, 0, 0},
    {"K", 1372, -200, 13720, -2000, 0, 1},
    {"N", 1300, -200, 13000, -2000, 0, 1},
    {"E", 1000, -200, 10000, -2000, 0, 1},
    {"J", 1200, -210, 12000, -2100, 0, 1},
    {"T", 385, -200, 3850, -2000, 0, 1},
    {"WRE5-26", 2310, 0, 2310, 0, 0, 0},
    {"WRE3-25", 2310, 0, 2310, 0, 0, 0},
    {"F1", 2000, 700, 2000, 700, 0, 0},
    {"F2", 2000, 700, 2000, 700, 0, 0},
    {"FR", 1000, 0, 10000, 0, 0, 1},
    {"Sin", 2000, 400, 20000, 4000, 2, 3},
    {"Cos", 2000, 400, 20000, 4000, 2, 3},
    {"Square", 2000, 400, 20000, 4000, 2, 3},
    {"Triangle", 2000, 400, 20000, 4000, 2, 3},
    {"4-20mA(+)", 10000, 0, 20000, 4000, 2, 3},
};
constexpr Signal kVoltage{"Voltage", 1, 0, 1, 0, 0, 0};
constexpr Signal kSwitch{"Switch", 1, 0, 1, 0, 0, 0};
constexpr Signal kVirtualSignal{"Virtual", 1000, 0, 100, 0, 1, 0};
constexpr Signal kNone{"None", 0, 0, 0, 0, 0, 0};

// The shared rows, then the model's own.
template <class T, std::size_t N, std::size_t... M>
constexpr std::array<T, (N + ... + M)> Joined(const T (&shared)[N], const T (&... tails)[M]) {
    std::array<T, (N + ... + M)> rows{};
    std::size_t n = 0;
    for (const T& row : shared) rows[n++] = row;
    ((std::for_each(std::begin(tails), std::end(tails), [&](const T& row) { rows[n++] = row; })), ...);
    return rows;
}
constexpr Signal kVirtualTail[] = {kVoltage, kSwitch, kVirtualSignal, kNone};
constexpr Signal kDigitalTail[] = {kVoltage, kSwitch, kNone};
constexpr Signal kPlainTail[] = {kNone};
constexpr auto kVirtualRows = Joined(kShared, kVirtualTail);
constexpr auto kDigitalRows = Joined(kShared, kDigitalTail);
constexpr auto kPlainRows = Joined(kShared, kPlainTail);

constexpr uint8_t kCurrent[] = {0, 31, 1};
constexpr uint8_t kVoltages[] = {2, 3, 4, 5, 6};
constexpr uint8_t kOhm[] = {7};
constexpr uint8_t kRtd[] = {9, 10, 11, 12, 13};
constexpr uint8_t kTc[] = {14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
constexpr uint8_t kVacuum[] = {0, 2, 3, 4, 5, 6};
constexpr uint8_t kSqrt[] = {0, 1, 2, 3, 4};
constexpr uint8_t kFreq[] = {26};
constexpr uint8_t kSim[] = {27, 28, 29, 30};
constexpr uint8_t kDigitalSignals[] = {32, 33};
constexpr uint8_t kNoneAfterVirtual[] = {35};
constexpr uint8_t kNoneAfterDigital[] = {34};
constexpr uint8_t kNoneAfterShared[] = {32};
constexpr uint8_t kVirtualSignals[] = {34};

constexpr ChannelType kSharedTypes[] = {
    {"Current", "\u7535\u6d41", kCurrent, 3},
    {"Voltage", "\u7535\u538b", kVoltages, 3},
    {"Ohm", "\u7535\u963b", kOhm, 3},
    {"RTD", "\u70ed\u7535\u963b", kRtd, 1},
    {"TC", "\u70ed\u7535\u5076", kTc, 1},
    {"Vacuum", "\u771f\u7a7a", kVacuum, 0},
    {"VacuumSg", "\u5206\u6bb5\u771f\u7a7a", kVacuum, 0},
    {"Sqrt", "\u5f00\u65b9", kSqrt, 3},
    {"Freq", "\u9891\u7387", kFreq, 3},
    {"Sim", "\u6a21\u62df", kSim, 3},
};
constexpr ChannelType kVirtualTypeTail[] = {{"Digital", "\u6570\u5b57\u91cf", kDigitalSignals, 3},
                                            {"Disable", "\u7981\u7528", kNoneAfterVirtual, 0},
                                            {"Virtual", "\u865a\u62df", kVirtualSignals, 1}};
constexpr ChannelType kDigitalTypeTail[] = {{"Digital", "\u6570\u5b57\u91cf", kDigitalSignals, 3},
                                            {"Disable", "\u7981\u7528", kNoneAfterDigital, 0}};
constexpr ChannelType kPlainTypeTail[] = {{"Disable", "\u7981\u7528", kNoneAfterShared, 0}};
constexpr auto kVirtualTypes = Joined(kSharedTypes, kVirtualTypeTail);
constexpr auto kDigitalTypes = Joined(kSharedTypes, kDigitalTypeTail);
constexpr auto kPlainTypes = Joined(kSharedTypes, kPlainTypeTail);

}  // namespace

std::span<const Signal> SignalsOf(Signals form) {
    switch (form) {
        case Signals::kVirtual: return kVirtualRows;
        case Signals::kDigital: return kDigitalRows;
        case Signals::kPlain: break;
    }
    return kPlainRows;
}

std::span<const ChannelType> ChannelTypesOf(Signals form) {
    switch (form) {
        case Signals::kVirtual: return kVirtualTypes;
        case Signals::kDigital: return kDigitalTypes;
        case Signals::kPlain: break;
    }
    return kPlainTypes;
}

int AnalogTypeCount(Signals form) {
    const int types = static_cast<int>(ChannelTypesOf(form).size());
    return form == Signals::kVirtual ? types - 1 : types;
}

}  // namespace k55

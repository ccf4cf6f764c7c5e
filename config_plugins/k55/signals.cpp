/*
 * Holds the signal ranges and channel types of the K55 models as constant tables and hands out the
 * set that fits a model's form. Each set is joined at compile time from the shared rows and a tail
 * of the form's own, so the shared positions are the same in every form. A channel type lists its
 * signals as row numbers in the joined signal table, so both tables have to be taken for the same
 * form.
 */
#include "signals.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace k55 {
namespace {

// After the names come low, high and decimals of one range, then the same of a second. In row 0,
// 4000 to 20000 with 3 decimals reads 4.000 to 20.000, and 0 to 10000 with 2 reads 0.00 to 100.00.
// The lists below refer to row numbers, so a row put in between would shift them.
constexpr SignalRange kShared[] = {
    {"4-20mA", "4-20mA", 4000, 20000, 3, 0, 10000, 2},
    {"20mA", "20mA", 0, 20000, 3, 0, 10000, 2},
    {"1-5V", "1-5V", 1000, 5000, 3, 0, 10000, 2},
    {"5V", "5V", 0, 5000, 3, 0, 10000, 2},
    {"10V", "10V", 0, 10000, 3, 0, 10000, 2},
    {"20mV", "20mV", 0, 20000, 3, 0, 2000, 2},
    {"100mV", "100mV", 0, 10000, 2, 0, 1000, 1},
    {"400\u03a9", "400\u03a9", 0, 4000, 1, 0, 4000, 1},
    {"175\u03a9", "175\u03a9", 0, 1750, 1, 0, 1750, 1},
    {"PT100", "PT100", -2000, 6500, 1, -2000, 6500, 1},
    {"Cu50", "Cu50", -500, 1500, 1, -500, 1500, 1},
    {"Cu53", "Cu53", -500, 1500, 1, -500, 1500, 1},
    {"BA1", "BA1", -2000, 6500, 1, -200, 650, 0},
    {"BA2", "BA2", -2000, 6500, 1, -200, 650, 0},
    {"S", "S", -500, 17680, 1, -50, 1768, 0},
    {"R", "R", -500, 17680, 1, -50, 1768, 0},
    {"B", "B", 0, 1820, 0, 0, 1820, 0},
    {"K", "K", -2000, 13720, 1, -200, 1372, 0},
    {"N", "N", -2000, 13000, 1, -200, 1300, 0},
    {"E", "E", -2000, 10000, 1, -200, 1000, 0},
    {"J", "J", -2100, 12000, 1, -210, 1200, 0},
    {"T", "T", -2000, 3850, 1, -200, 385, 0},
    {"WRE5-26", "WRE5-26", 0, 2310, 0, 0, 2310, 0},
    {"WRE3-25", "WRE3-25", 0, 2310, 0, 0, 2310, 0},
    {"F1", "F1", 700, 2000, 0, 700, 2000, 0},
    {"F2", "F2", 700, 2000, 0, 700, 2000, 0},
    {"FR", "FR", 0, 10000, 1, 0, 1000, 0},
    {"Sin", "Sin", 4000, 20000, 3, 400, 2000, 2},
    {"Cos", "Cos", 4000, 20000, 3, 400, 2000, 2},
    {"Square", "Square", 4000, 20000, 3, 400, 2000, 2},
    {"Triangle", "Triangle", 4000, 20000, 3, 400, 2000, 2},
    {"4-20mA(+)", "4-20mA(+)", 4000, 20000, 3, 0, 10000, 2},
};
constexpr SignalRange kVoltage{"Voltage", "Voltage", 0, 1, 0, 0, 1, 0};
constexpr SignalRange kSwitch{"Switch", "Switch", 0, 1, 0, 0, 1, 0};
constexpr SignalRange kVirtualSignal{"Virtual", "Virtual", 0, 100, 0, 0, 1000, 1};
constexpr SignalRange kNone{"None", "None", 0, 0, 0, 0, 0, 0};

// The shared rows, then the model's own.
template <class T, std::size_t N, std::size_t... M>
constexpr std::array<T, (N + ... + M)> Joined(const T (&shared)[N], const T (&... tails)[M]) {
    // One counter runs through the shared rows and then the tails in argument order, so the first
    // tail row gets position N.
    std::array<T, (N + ... + M)> rows{};
    std::size_t n = 0;
    for (const T& row : shared) rows[n++] = row;
    ((std::for_each(std::begin(tails), std::end(tails), [&](const T& row) { rows[n++] = row; })), ...);
    return rows;
}
constexpr SignalRange kVirtualTail[] = {kVoltage, kSwitch, kVirtualSignal, kNone};
constexpr SignalRange kDigitalTail[] = {kVoltage, kSwitch, kNone};
constexpr SignalRange kPlainTail[] = {kNone};
constexpr auto kVirtualRows = Joined(kShared, kVirtualTail);
constexpr auto kDigitalRows = Joined(kShared, kDigitalTail);
constexpr auto kPlainRows = Joined(kShared, kPlainTail);

// The order here is the order offered, not that of the rows: 4-20mA(+) comes second though its row
// is 31.
constexpr uint8_t kCurrent[] = {0, 31, 1};
constexpr uint8_t kVoltages[] = {2, 3, 4, 5, 6};
constexpr uint8_t kOhm[] = {7};
constexpr uint8_t kRtd[] = {9, 10, 11, 12, 13};
constexpr uint8_t kTc[] = {14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
constexpr uint8_t kVacuum[] = {0, 2, 3, 4, 5, 6};
constexpr uint8_t kSqrt[] = {0, 1, 2, 3, 4};
constexpr uint8_t kFreq[] = {26};
constexpr uint8_t kSim[] = {27, 28, 29, 30};
// Voltage and Switch open both tails that have them, so one list serves both forms.
constexpr uint8_t kDigitalSignals[] = {32, 33};
// None closes each tail, so its row depends on the tail's length: 35 behind the four virtual rows,
// 34 behind the digital ones and 32 where it stands alone.
constexpr uint8_t kNoneAfterVirtual[] = {35};
constexpr uint8_t kNoneAfterDigital[] = {34};
constexpr uint8_t kNoneAfterShared[] = {32};
constexpr uint8_t kVirtualSignals[] = {34};

// The last number is the most decimals. Positions matter: kRtdType, kTcType, the vacuum types and
// kFreqType in signals.h are indexes into this table.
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
// Virtual has to stay last, as AnalogTypeCount leaves it out by taking one off the count.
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

std::span<const SignalRange> SignalsOf(Signals form) {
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
    // The 13 types of the virtual form become 12; the digital and plain forms have no Virtual and
    // keep their 12 and 11.
    return form == Signals::kVirtual ? types - 1 : types;
}

}  // namespace k55

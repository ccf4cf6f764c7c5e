// The T3HS and T9HS signals: the T-series rows without its FR. and Pulse, the
// 4-20 mA input of their own sense; the channel types offer them by the
// family's numbers.
#include <vector>

#include "layout.h"
#include "tseries_signal_table.h"

namespace t3hs {
namespace {

using tseries::ChannelType;
using tseries::SignalRange;

// Rows of the T-series table.
constexpr std::size_t kFrDot = 29, kPulse = 30, kCurrentPlus = 35;

std::vector<SignalRange> Signals() {
    const auto family = tseries::SignalRanges();
    std::vector<SignalRange> rows(family.begin(), family.begin() + kFrDot);
    rows.insert(rows.end(), family.begin() + kPulse + 1, family.end());
    // 4.00 .. 20.00 mA.
    SignalRange& currentPlus = rows[kCurrentPlus - 2];
    currentPlus.signalLow = 400;
    currentPlus.signalHigh = 2000;
    currentPlus.signalDecimals = 2;
    return rows;
}
const std::vector<SignalRange> kSignals = Signals();

constexpr uint8_t kCurrent[] = {0, 33, 1, 2};
constexpr uint8_t kVoltage[] = {3, 4, 5, 6, 7};
constexpr uint8_t kOhm[] = {8, 9};
constexpr uint8_t kFrequency[] = {28};
constexpr uint8_t kThermocouple[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27};
constexpr uint8_t kRtd[] = {10, 11, 12, 13, 14, 15};
constexpr uint8_t kVacuum[] = {0, 3, 4, 5};
constexpr uint8_t kSimulate[] = {29, 30, 31, 32};
constexpr uint8_t kDigital[] = {34, 35};

// "Digital" last: the models without it offer the types before it.
constexpr ChannelType kChannelTypes[] = {
    {"Current", "\u7535\u6d41", kCurrent, 3},
    {"Voltage", "\u7535\u538b", kVoltage, 3},
    {"Ohm", "\u7535\u963b", kOhm, 3},
    {"Freq", "\u9891\u7387", kFrequency, 3},
    {"TC", "\u70ed\u7535\u5076", kThermocouple, 1},
    {"RTD", "\u70ed\u7535\u963b", kRtd, 1},
    {"Vacuum", "\u666e\u901a\u771f\u7a7a", kVacuum, 3},
    {"SVacuum", "\u5206\u6bb5\u771f\u7a7a", kVacuum, 3},
    {"Simulate", "\u6a21\u62df\u4fe1\u53f7", kSimulate, 3},
    {"Digital", "\u6570\u5b57\u4fe1\u53f7", kDigital, 3},
};

}  // namespace

const tseries::SignalTables kSignalTables{kSignals, kChannelTypes};

}  // namespace t3hs

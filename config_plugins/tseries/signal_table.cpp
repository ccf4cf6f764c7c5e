/*
 * Holds the built-in signals, channel types and unit names and finds rows by the numbers an image
 * stores. A channel type carries a list of signal numbers, and each of these is a row index into
 * kSignals. The lookups that take a SignalTable search that table and turn to the built-in ones
 * only when it is null. A number outside the table searched gives a null pointer, which a caller
 * has to test, as DefaultInput does.
 */
#include "tseries_signal_table.h"

namespace tseries {
namespace {

// A row's position is its stored signal number, so a row inserted or removed in the middle would
// change what existing images and the lists below mean. After the two names come low, high and
// decimals of the signal, then the same for the view: 4-20mA is 4000 to 20000 with 3 decimals,
// 4.000 to 20.000, shown as 0.00 to 100.00. Limits have to fit int16_t, the type DefaultInput
// stores them in.
constexpr SignalRange kSignals[] = {
    {"4-20mA", "4-20mA", 4000, 20000, 3, 0, 10000, 2},
    {"0-20mA", "0-20mA", 0, 20000, 3, 0, 2000, 2},
    {"0-10mA", "0-10mA", 0, 10000, 3, 0, 10000, 2},
    {"0-5V", "0-5V", 0, 5000, 3, 0, 10000, 2},
    {"1-5V", "1-5V", 1000, 5000, 3, 0, 10000, 2},
    {"0-10V", "0-10V", 0, 10000, 3, 0, 10000, 2},
    {"20mV", "20mV", 0, 20000, 3, 0, 2000, 2},
    {"100mV", "100mV", 0, 10000, 2, 0, 1000, 1},
    {"400\u03a9", "400\u03a9", 0, 4000, 1, 0, 4000, 1},
    {"175Ohm", "175\u03a9", 0, 1750, 1, 0, 1750, 1},
    {"PT100", "PT100", -2000, 6500, 1, -2000, 6500, 1},
    {"PT100.", "PT100.", -500, 1500, 1, -500, 1500, 1},
    {"Cu50", "Cu50", -500, 1500, 1, -500, 1500, 1},
    {"Cu53", "Cu53", -500, 1500, 1, -500, 1500, 1},
    {"BA1", "BA1", -2000, 6500, 1, -2000, 6500, 1},
    {"BA2", "BA2", -2000, 6500, 1, -2000, 6500, 1},
    {"S", "S", -500, 17680, 1, -500, 17680, 1},
    {"R", "R", -500, 17680, 1, -500, 17680, 1},
    {"B", "B", 2500, 18200, 1, 2500, 18200, 1},
    {"K", "K", -2000, 13720, 1, -2000, 13720, 1},
    {"N", "N", -2000, 13000, 1, -2000, 13000, 1},
    {"E", "E", -2000, 10000, 1, -2000, 10000, 1},
    {"J", "J", -2100, 12000, 1, -2100, 12000, 1},
    {"T", "T", -2000, 3850, 1, -2000, 3850, 1},
    {"WRE5-26", "WRE5-26", 0, 23100, 1, 0, 23100, 1},
    {"WRE3-25", "WRE3-25", 0, 23100, 1, 0, 23100, 1},
    {"F1", "F1", 7000, 20000, 1, 7000, 20000, 1},
    {"F2", "F2", 7000, 20000, 1, 7000, 20000, 1},
    {"FR", "FR", 0, 10000, 1, 0, 10000, 0},
    {"FR.", "FR.", 0, 30000, 1, 0, 30000, 1},
    {"Pulse", "Pulse", 0, 3000, 0, 0, 3000, 0},
    {"Sin", "\u6b63\u5f26\u6ce2", 4000, 20000, 3, 400, 2000, 2},
    {"Cos", "\u4f59\u5f26\u6ce2", 4000, 20000, 3, 400, 2000, 2},
    {"Square", "\u65b9\u6ce2", 4000, 20000, 3, 400, 2000, 2},
    {"Triangle", "\u4e09\u89d2\u6ce2", 4000, 20000, 3, 400, 2000, 2},
    {"4-20mA(+)", "4-20mA(+)", 4000, 20000, 3, 0, 10000, 2},
    {"Voltage", "\u6709\u6e90\u5f00\u5173", 0, 1, 0, 0, 1, 0},
    {"Switch", "\u65e0\u6e90\u5f00\u5173", 0, 1, 0, 0, 1, 0},
};

// The order here need not follow the row numbers: 35 is 4-20mA(+), placed right after plain
// 4-20mA.
constexpr uint8_t kCurrent[] = {0, 35, 1, 2};
constexpr uint8_t kVoltage[] = {3, 4, 5, 6, 7};
constexpr uint8_t kOhm[] = {8, 9};
constexpr uint8_t kFrequency[] = {28, 29};
constexpr uint8_t kThermocouple[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27};
constexpr uint8_t kRtd[] = {10, 11, 12, 13, 14, 15};
// Two channel types below share this list, so a change here reaches both.
constexpr uint8_t kVacuum[] = {0, 3, 4, 5};
constexpr uint8_t kSqrt[] = {0, 2, 3, 4, 5};
// Row 30 is in none of these lists but still has to keep its place, or 31 and up would name the
// wrong signals.
constexpr uint8_t kSimulate[] = {31, 32, 33, 34};
constexpr uint8_t kDigital[] = {36, 37};

// The position is the stored channel type. Row 0 lists signal 0, so the pair 0 and 0 that
// DefaultInput falls back to belongs together.
constexpr ChannelType kChannelTypes[] = {
    {"Current", "\u7535\u6d41", kCurrent, 3},
    {"Voltage", "\u7535\u538b", kVoltage, 3},
    {"Ohm", "\u7535\u963b", kOhm, 3},
    {"Freq", "\u9891\u7387", kFrequency, 3},
    {"TC", "\u70ed\u7535\u5076", kThermocouple, 1},
    {"RTD", "\u70ed\u7535\u963b", kRtd, 1},
    {"Vacuum", "\u666e\u901a\u771f\u7a7a", kVacuum, 3},
    {"SVacuum", "\u5206\u6bb5\u771f\u7a7a", kVacuum, 3},
    {"Sqrt", "\u5f00\u65b9", kSqrt, 3},
    {"Simulate", "\u6a21\u62df\u4fe1\u53f7", kSimulate, 3},
    {"Digital", "\u6570\u5b57\u4fe1\u53f7", kDigital, 3},
};

constexpr std::string_view kUnits[] = {
    "km3/h",     "t/h",   "L/h",   "kg/h", "m3/h", "Nm3/h", "kNm3/h",    "\u2103",     "\uff26",  "bar",        "mbar",
    "mmH2O",     "mmHg",  "Pa",    "kPa",  "MPa",  "atm",   "mm",        "cm",         "m",       "km",         "kWh",
    "MW",        "W",     "kW",    "Wh",   "kJ",   "Hz",    "kHz",       "MHz",        "g",       "kg",         "T",
    "mV",        "mA",    "A",     "V",    "kA",   "kV",    "kJ/h",      "MJ/h",       "GJ/h",    "ppm",        "%",
    "\u2030",    "ppmO2", "ppmH2", "%O2",  "%LEL", "NTU",   "\u03bcg/L", "\u03bcg/Kg", "rpm",     "\u03bcS/cm", "mS/cm",
    "M\u03a9cm", "r/min", "PH",    "RH",   "N",    "mg/L",  "g/L",       "Kg/m3",      "kcal/m3", "m/min",      "m/s",
};

}  // namespace

// The arrays are static, so spans and pointers into them stay valid for the whole run.
std::span<const std::string_view> UnitNames() { return kUnits; }

std::span<const SignalRange> SignalRanges() { return kSignals; }
std::span<const ChannelType> ChannelTypes() { return kChannelTypes; }

// With 38 rows, 37 finds the last one, while 38 and -1 give null.
const SignalRange* SignalRangeOf(int signalType) {
    return signalType >= 0 && signalType < static_cast<int>(std::size(kSignals)) ? &kSignals[signalType] : nullptr;
}

const ChannelType* ChannelTypeOf(int channelType) {
    return channelType >= 0 && channelType < static_cast<int>(std::size(kChannelTypes)) ? &kChannelTypes[channelType]
                                                                                        : nullptr;
}

// A number the given table lacks gives null even if the built-in table has it. The pointer leads
// into the table's own rows and is good only as long as they are.
const SignalRange* SignalRangeOf(const SignalTable* table, int signalType) {
    if (table == nullptr) return SignalRangeOf(signalType);
    return signalType >= 0 && signalType < static_cast<int>(table->signals.size())
               ? &table->signals[static_cast<std::size_t>(signalType)]
               : nullptr;
}

const ChannelType* ChannelTypeOf(const SignalTable* table, int channelType) {
    if (table == nullptr) return ChannelTypeOf(channelType);
    return channelType >= 0 && channelType < static_cast<int>(table->types.size())
               ? &table->types[static_cast<std::size_t>(channelType)]
               : nullptr;
}

std::span<const ChannelType> ChannelTypes(const SignalTable* table) {
    return table == nullptr ? ChannelTypes() : table->types;
}

}  // namespace tseries

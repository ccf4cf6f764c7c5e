/*
 * Works out the smallest and largest stored integer a field of the input record may hold.
 * EntryLimitsOf finds the table row of the record's signal type, then the field's offset picks the
 * rule: the signal range, the view range or the general limits. Both ranges also depend on the
 * channel type, and a sensor's view range on the unit in the record.
 */
#include "input_limits.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "input_record.h"
#include "tseries_signal_table.h"

namespace tseries {
namespace {

namespace in = input;

// A table value with `from` decimals at `to` decimals, in Fahrenheit when asked.
int64_t Scaled(int16_t value, int from, int to, bool fahrenheit) {
    // For example, 100 with no decimals becomes 1000 at one decimal, and in Fahrenheit 1000 * 1.8
    // + 320 = 2120.
    double v = value * std::pow(10.0, to - from);
    if (fahrenheit) v = v * 1.8 + 32 * std::pow(10.0, to);
    return static_cast<int64_t>(std::trunc(v));
}

bool InFahrenheit(std::span<const uint8_t> input, const InputLayout& layout) {
    const auto* unit = reinterpret_cast<const char*>(input.data() + in::kUnit);
    const std::string_view text(unit, static_cast<std::size_t>(std::find(unit, unit + layout.unitBytes, '\0') - unit));
    return text == "\xa3\xc6";
}

EntryLimits SignalLimits(int channelType, const SignalRange& row) {
    // The first group is symmetric about zero, using the row's high end alone. Types not listed
    // get the default EntryLimits, whose Held changes nothing.
    switch (channelType) {
        case 0:
        case 1:
        case in::kVacuum:
        case in::kSegmentedVacuum: return {-row.signalHigh, row.signalHigh};
        case 2:
        case 3:
        case 8: return {row.signalLow, row.signalHigh};
        default: return {};
    }
}

EntryLimits ViewLimits(std::span<const uint8_t> input, const InputLayout& layout, const SignalRange& row,
                       int decimals) {
    const int channelType = input[in::kChannelType];
    // Starts from the general limits; max and min below can only narrow them.
    EntryLimits limits{kLeastEntry, kMostEntry};
    if (channelType == in::kThermocouple || channelType == in::kRtd) {
        // The sensor's span at the precision shown, in the unit shown.
        const bool fahrenheit = InFahrenheit(input, layout);
        limits.least = std::max(limits.least, Scaled(row.viewLow, row.defaultPrecision, decimals, fahrenheit));
        limits.most = std::min(limits.most, Scaled(row.signalHigh, row.signalDecimals, decimals, fahrenheit));
    } else if (channelType == in::kVacuum || channelType == in::kSegmentedVacuum) {
        const double scale = std::pow(10.0, decimals);
        // At two decimals this gives -900 and, after truncation, 999.
        limits.least = std::max(limits.least, static_cast<int64_t>(std::trunc(scale * -9)));
        limits.most = std::min(limits.most, static_cast<int64_t>(std::trunc(scale * 9.999f)));
    }
    return limits;
}

}  // namespace

EntryLimits EntryLimitsOf(std::span<const uint8_t> input, const InputLayout& layout, std::size_t offset, int decimals) {
    const SignalRange* row = SignalRangeOf(layout.signalTable, input[in::kSignalType]);
    switch (offset) {
        case in::kSignalLow:
        // Without a table row the signal range is unlimited, while the view range keeps the
        // general limits.
        case in::kSignalHigh: return row != nullptr ? SignalLimits(input[in::kChannelType], *row) : EntryLimits{};
        case in::kViewLow:
        case in::kViewHigh:
            return row != nullptr ? ViewLimits(input, layout, *row, decimals) : EntryLimits{kLeastEntry, kMostEntry};
        default: return {kLeastEntry, kMostEntry};
    }
}

}  // namespace tseries

#include "entry_limits.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "input_record.h"
#include "input_rules.h"
#include "tseries_signal_table.h"

namespace tseries {
namespace {

constexpr int kCurrent = 0, kVoltage = 1, kOhm = 2, kFrequency = 3, kSimulated = 9;
constexpr int kMaxPrecision = 3;

double Power(int decimals) { return std::pow(10.0, decimals); }

int64_t SignalLimited(int channelType, const SignalRange& range, int64_t stored) {
    switch (channelType) {
        case kCurrent:
        case kVoltage:
        case input::kVacuum:
        case input::kSegmentedVacuum: return std::clamp<int64_t>(stored, -range.signalHigh, range.signalHigh);
        case kOhm:
        case kFrequency:
        case kSimulated: return std::clamp<int64_t>(stored, range.signalLow, range.signalHigh);
        default: return stored;
    }
}

// A TC or RTD view value within its sensor's range, from the sensor's lowest
// shown value to its highest signal, in the unit and precision of the channel.
// The table holds Celsius; a Fahrenheit channel's limits are converted, so
// that the channel's own default range stays inside them.
int64_t SensorLimited(std::span<const uint8_t> input, const InputLayout& layout, const SignalRange& range,
                      int64_t stored) {
    double low = range.viewLow / Power(range.defaultPrecision);
    double high = range.signalHigh / Power(range.signalDecimals);
    if (IsFahrenheitUnit(input, layout)) {
        low = low * 1.8 + 32;
        high = high * 1.8 + 32;
    }
    const double scale = Power(std::min<int>(input[input::kPrecision], kMaxPrecision));
    // The engineering limits in the channel's decimals, never narrower than
    // what the instrument's own tools store (a truncated product).
    const auto lowest = static_cast<int64_t>(std::trunc(low * scale));
    const auto highest = static_cast<int64_t>(std::trunc(high * scale));
    return std::clamp(stored, lowest, highest);
}

// -9 .. 9.999 as engineering values, the upper limit taken in single precision.
int64_t VacuumLimited(int precision, int64_t stored) {
    const double scale = Power(precision);
    if (static_cast<double>(stored) / scale > 9.999)
        return static_cast<int64_t>(std::trunc(scale * static_cast<double>(9.999f)));
    if (static_cast<double>(stored) / scale < -9) return static_cast<int64_t>(std::trunc(scale * -9));
    return stored;
}

// The stored value of the range field at `at` (signal or view low or high)
// after the limits of the record's channel type and signal.
int64_t LimitedRange(std::span<const uint8_t> input, const InputLayout& layout, std::size_t at, int64_t stored) {
    const SignalRange* range = SignalRangeOf(layout.tables, input[input::kSignalType]);
    const int channelType = input[input::kChannelType];
    if (at == input::kSignalLow || at == input::kSignalHigh)
        return range != nullptr ? SignalLimited(channelType, *range, stored) : stored;
    stored = WithinCounts(stored);
    if (FollowsSensor(channelType) && range != nullptr) return SensorLimited(input, layout, *range, stored);
    if (channelType == input::kVacuum || channelType == input::kSegmentedVacuum)
        return VacuumLimited(std::min<int>(input[input::kPrecision], kMaxPrecision), stored);
    return stored;
}

// The same where the limits do not depend on the channel type.
int64_t PlainLimitedRange(std::span<const uint8_t> input, const InputLayout& layout, std::size_t at, int64_t stored) {
    if (at != input::kSignalLow && at != input::kSignalHigh) return WithinCounts(stored);
    const SignalRange* range = SignalRangeOf(layout.tables, input[input::kSignalType]);
    return range != nullptr ? std::clamp<int64_t>(stored, -range->signalHigh, range->signalHigh) : stored;
}

}  // namespace

int64_t WithinCounts(int64_t stored) { return std::clamp(stored, kLowestCount, kHighestCount); }

int64_t EntryLimited(std::span<const uint8_t> input, const InputLayout& layout, const Variant& variant, std::size_t at,
                     int64_t stored) {
    if (!variant.entryLimits) return stored;
    if (at == input::kK || at == input::kB) return WithinCounts(stored);
    return variant.plainLimits ? PlainLimitedRange(input, layout, at, stored) : LimitedRange(input, layout, at, stored);
}

}  // namespace tseries

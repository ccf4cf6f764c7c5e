/*
 * Keeps a channel's input record and its calibration points consistent when the signal type, unit,
 * precision or whole record changes. The four rules that take ChannelRecords run through OnCopies,
 * which hands them scratch copies and writes both records back together. A new signal type or unit
 * goes through TakeSignal, which loads table ranges at the signal's default precision, whereas a
 * new precision rescales the values already stored. In all four, calibration points are rescaled
 * from the precision the record had before.
 */
#include "input_rules.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "entry_limits.h"
#include "field.h"
#include "input_record.h"
#include "platform/byte_order.h"
#include "tseries_signal_table.h"

namespace tseries {
namespace {

// The highest precision any channel type offers.
constexpr int kMaxPrecision = 3;

// The values scaled by the precision: k too where it has no decimals of its own.
std::vector<std::size_t> EngineeringValues(const InputLayout& layout) {
    // The signal range is left out because its decimals come from the signal table, not from the
    // precision.
    std::vector<std::size_t> offsets{input::kViewLow, input::kViewHigh, input::kB};
    if (layout.kDecimalsAt == kAbsent) offsets.push_back(input::kK);
    return offsets;
}

int16_t Get(std::span<const uint8_t> record, std::size_t at) { return platform::LoadLe<int16_t>(record.data() + at); }
void Set(std::span<uint8_t> record, std::size_t at, int16_t value) {
    platform::StoreLe<int16_t>(record.data() + at, value);
}

std::optional<int16_t> Fit(double value) {
    // The range is tested before the cast, since converting a double that int16_t cannot hold is
    // undefined. 32767 passes; 32768 and NaN give nothing.
    if (!std::isfinite(value) || value < INT16_MIN || value > INT16_MAX) return std::nullopt;
    return static_cast<int16_t>(value);
}

std::vector<std::size_t> CalibrationValues() {
    std::vector<std::size_t> offsets;
    // With 11 points of two bytes, the measured values lie at 2 to 22 and the calibrated ones at
    // 24 to 44, which fills the 46 bytes. The section count at 0 is not a scaled value and stays
    // out.
    for (int i = 0; i < calibration::kPoints; ++i) {
        offsets.push_back(calibration::kMeasured + 2 * static_cast<std::size_t>(i));
        offsets.push_back(calibration::kCalibrated + 2 * static_cast<std::size_t>(i));
    }
    return offsets;
}

// The calibration points from precision `from` to `to`.
bool RescaleCalibration(std::span<uint8_t> record, int from, int to) {
    // An empty span is a model without calibration, which has nothing that could fail to fit.
    if (record.empty() || from == to) return true;
    // Called without limited, so a point that does not fit causes a refusal even in models that
    // hold their engineering values to limits.
    return RescalePrecision(record, CalibrationValues(), from, to);
}

// Applies `rule` to copies of the channel's records and takes them only when
// the rule raised no refusal.
template <class Rule>
Refusal OnCopies(ChannelRecords channel, const Rule& rule) {
    std::vector<uint8_t> input(channel.input.begin(), channel.input.end());
    std::vector<uint8_t> calibration(channel.calibration.begin(), channel.calibration.end());
    // A refusing rule may leave its copies half changed, as TakeSignal does with the precision
    // byte; they are then simply dropped.
    const Refusal refusal = rule(std::span<uint8_t>(input), std::span<uint8_t>(calibration));
    if (refusal == Refusal::kNone) {
        std::copy(input.begin(), input.end(), channel.input.begin());
        std::copy(calibration.begin(), calibration.end(), channel.calibration.begin());
    }
    return refusal;
}

// The four ranges of signal `range` into the record, as its type and unit want.
Refusal SetRanges(std::span<uint8_t> input, const InputLayout& layout, const SignalRange& range) {
    const int channelType = input[input::kChannelType];
    SignalRange ranges = range;
    // Only sensor channels are converted; for other types a Fahrenheit unit has no effect on the
    // ranges.
    if (FollowsSensor(channelType) && IsFahrenheitUnit(input, layout)) {
        const std::optional<SignalRange> fahrenheit = InFahrenheit(range);
        if (!fahrenheit) return Refusal::kFahrenheit;
        ranges = *fahrenheit;
    } else if (channelType == input::kVacuum || channelType == input::kSegmentedVacuum) {
        // With a default precision of 1, 99.9 is truncated to 99, shown as 9.9.
        ranges.viewHigh = static_cast<int16_t>(std::trunc(std::pow(10.0, range.defaultPrecision) * 9.99));
        ranges.viewLow = 0;
    }
    Set(input, input::kSignalLow, ranges.signalLow);
    Set(input, input::kSignalHigh, ranges.signalHigh);
    Set(input, input::kViewLow, ranges.viewLow);
    Set(input, input::kViewHigh, ranges.viewHigh);
    return Refusal::kNone;
}

// The signal's default precision and ranges, the calibration following.
Refusal TakeSignal(std::span<uint8_t> input, std::span<uint8_t> calibration, const InputLayout& layout,
                   const SignalRange& range) {
    // Read before it is overwritten, because the calibration points are still scaled by the old
    // precision.
    const int before = input[input::kPrecision];
    input[input::kPrecision] = range.defaultPrecision;
    // The table's view values are already at the default precision, so they are stored as they are
    // and not rescaled.
    if (const Refusal refusal = SetRanges(input, layout, range); refusal != Refusal::kNone) return refusal;
    return RescaleCalibration(calibration, before, range.defaultPrecision) ? Refusal::kNone : Refusal::kPrecision;
}

}  // namespace

bool FollowsSensor(int channelType) { return channelType == input::kThermocouple || channelType == input::kRtd; }

// The unit field is code page 936; the Fahrenheit unit is its bytes A3 C6.
bool IsFahrenheitUnit(std::span<const uint8_t> unitField) {
    const auto end = std::find(unitField.begin(), unitField.end(), 0);
    return std::string_view(reinterpret_cast<const char*>(unitField.data()),
                            static_cast<std::size_t>(end - unitField.begin())) == "\xa3\xc6";
}

bool IsFahrenheitUnit(std::span<const uint8_t> input, const InputLayout& layout) {
    return IsFahrenheitUnit(input.subspan(input::kUnit, layout.unitBytes));
}

std::optional<SignalRange> InFahrenheit(const SignalRange& range) {
    const auto convert = [](int16_t value, int decimals) {
        // For example, 100 with one decimal is 10.0 and becomes 180 + 320 = 500, or 50.0. A value
        // of 18200 would give 33080, which does not fit.
        return Fit(std::trunc(value * 1.8 + 32 * std::pow(10.0, decimals)));
    };
    const auto signalLow = convert(range.signalLow, range.signalDecimals);
    const auto signalHigh = convert(range.signalHigh, range.signalDecimals);
    const auto viewLow = convert(range.viewLow, range.defaultPrecision);
    const auto viewHigh = convert(range.viewHigh, range.defaultPrecision);
    if (!signalLow || !signalHigh || !viewLow || !viewHigh) return std::nullopt;
    SignalRange converted = range;
    converted.signalLow = *signalLow, converted.signalHigh = *signalHigh;
    converted.viewLow = *viewLow, converted.viewHigh = *viewHigh;
    return converted;
}

bool RescalePrecision(std::span<uint8_t> record, std::span<const std::size_t> offsets, int from, int to, bool limited) {
    if (from < 0 || from > kMaxPrecision) return true;
    const float factor = std::pow(10.0f, static_cast<float>(to)) / std::pow(10.0f, static_cast<float>(from));
    // Results are collected first and stored after the last one fits, so returning false leaves
    // the record untouched even for a caller that works without copies.
    std::vector<int16_t> values;
    for (const std::size_t at : offsets) {
        const float scaled = static_cast<float>(Get(record, at)) * factor;
        // 1234 going from 2 decimals to 1 becomes 123. Going from 1 to 3 it would be 123400, which
        // is refused, or held to kHighestCount when limited.
        const auto fitted =
            Fit(limited ? std::clamp<double>(std::trunc(scaled), kLowestCount, kHighestCount) : std::trunc(scaled));
        if (!fitted) return false;
        values.push_back(*fitted);
    }
    for (std::size_t i = 0; i < offsets.size(); ++i) Set(record, offsets[i], values[i]);
    return true;
}

Refusal ChangePrecision(ChannelRecords channel, int precision) {
    return OnCopies(channel, [&](std::span<uint8_t> input, std::span<uint8_t> calibration) {
        const int before = input[input::kPrecision];
        input[input::kPrecision] = static_cast<uint8_t>(precision);
        // The same precision must not touch the values, and returning here also skips the
        // calibration points.
        if (before == precision) return Refusal::kNone;
        if (!RescalePrecision(input, EngineeringValues(channel.layout), before, precision, channel.limited))
            return Refusal::kPrecision;
        return RescaleCalibration(calibration, before, precision) ? Refusal::kNone : Refusal::kPrecision;
    });
}

Refusal ApplySignalType(ChannelRecords channel, int signalType) {
    const SignalRange* range = SignalRangeOf(channel.layout.tables, signalType);
    // An unknown signal type changes nothing and is not reported as a refusal.
    if (range == nullptr) return Refusal::kNone;
    return OnCopies(channel, [&](std::span<uint8_t> input, std::span<uint8_t> calibration) {
        input[input::kSignalType] = static_cast<uint8_t>(signalType);
        const InputLayout& layout = channel.layout;
        // Has to run before k is set, because it stores the precision from which k's decimals may
        // be taken.
        if (const Refusal refusal = TakeSignal(input, calibration, layout, *range); refusal != Refusal::kNone)
            return refusal;
        // k = 1 in its decimals: its own, as few as its 16 bits need, or the precision's.
        int kDecimals = input[input::kPrecision];
        if (layout.kDecimalsAt != kAbsent) {
            // A k with decimals of its own keeps its count up to the cap, unless the layout ties
            // that count to the precision.
            if (!layout.kDecimalsFromPrecision)
                kDecimals = std::min<int>(input[layout.kDecimalsAt], cfg::kMostTypedDecimals);
            input[layout.kDecimalsAt] = static_cast<uint8_t>(kDecimals);
        }
        // With two decimals, 1 is stored as 100. Rounding keeps a power that comes out slightly
        // low from being cut to 99.
        Set(input, input::kK, static_cast<int16_t>(std::lround(std::pow(10.0, kDecimals))));
        Set(input, input::kB, 0);
        return Refusal::kNone;
    });
}

Refusal ApplyUnit(ChannelRecords channel) {
    const SignalRange* range = SignalRangeOf(channel.layout.tables, channel.input[input::kSignalType]);
    // Only a sensor's ranges depend on the unit, and without a table row there are none to load.
    if (!FollowsSensor(channel.input[input::kChannelType]) || range == nullptr) return Refusal::kNone;
    return OnCopies(channel, [&](std::span<uint8_t> input, std::span<uint8_t> calibration) {
        // Reads the unit from the record, so the caller stores it first. Unlike ApplySignalType,
        // this leaves k and b alone.
        return TakeSignal(input, calibration, channel.layout, *range);
    });
}

Refusal PasteInput(ChannelRecords channel, std::span<const uint8_t> copied) {
    return OnCopies(channel, [&](std::span<uint8_t> input, std::span<uint8_t> calibration) {
        // The calibration points are not pasted: they remain the channel's own, so they are
        // rescaled from its former precision.
        const int before = input[input::kPrecision];
        const uint8_t owned = input[input::kDevByte];
        // The copied record must be at least as long as the channel's; bytes beyond that length
        // are ignored.
        std::copy(copied.begin(), copied.begin() + static_cast<std::ptrdiff_t>(input.size()), input.begin());
        input[input::kDevByte] = owned;
        return RescaleCalibration(calibration, before, input[input::kPrecision]) ? Refusal::kNone : Refusal::kPrecision;
    });
}

}  // namespace tseries

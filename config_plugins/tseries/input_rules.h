#pragma once
// The rules of the T-series input pages over one channel's records, without
// widgets: what a signal type, a unit, a precision or a pasted record does to
// the ranges, the adjustment and the calibration points. Each rule works on
// copies and writes the records only when every value it computes fits its
// 16-bit field; otherwise it says why and the records stay as they were.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "page_layout.h"

namespace tseries {

struct SignalRange;

// One channel's input record and its calibration record (empty in models
// without calibration), with the model's places of k's decimals and the unit.
struct ChannelRecords {
    std::span<uint8_t> input;
    std::span<uint8_t> calibration;
    const InputLayout& layout;
    // The model's entry limits: a rescaled engineering value beyond the
    // instrument's counts is held to them instead of refusing the precision.
    bool limited = false;
};

enum class Refusal {
    kNone,
    kPrecision,   // a view value, b or a calibration point would not fit at the new precision
    kFahrenheit,  // the signal's Fahrenheit range does not fit the range fields
};

// TC and RTD: the signal range follows the sensor.
bool FollowsSensor(int channelType);

// Whether a unit field (code page 936 bytes up to its first zero) holds the
// Fahrenheit unit; and the same of an input record's unit.
bool IsFahrenheitUnit(std::span<const uint8_t> unitField);
bool IsFahrenheitUnit(std::span<const uint8_t> input, const InputLayout& layout);

// A sensor's ranges in Fahrenheit (the tables hold Celsius): each value × 1.8
// + 32 in its own scaling, truncated; nothing when one would not fit its
// 16-bit field.
std::optional<SignalRange> InFahrenheit(const SignalRange& range);

// The 16-bit values at `offsets` of `record` times 10^(to - from), in single
// precision and truncated as the instrument's tools do, held to the
// instrument's counts when `limited`. When one would not fit, false and the
// record as it was. A precision `from` outside the tables gave the values no
// meaning to keep: they stay.
bool RescalePrecision(std::span<uint8_t> record, std::span<const std::size_t> offsets, int from, int to,
                      bool limited = false);

// The precision rule: the engineering values (view range, b) and the
// calibration points keep their meaning at the new number of decimals
// (RescalePrecision).
Refusal ChangePrecision(ChannelRecords channel, int precision);

// The signal-type rule: the signal type with its default precision and ranges
// (Fahrenheit for a TC or RTD channel whose unit is the Fahrenheit unit, 0 to
// 9.99 for the vacuum types), k = 1 and b = 0; the calibration points follow
// the precision. A k with the precision's decimals is rescaled with the
// engineering values.
Refusal ApplySignalType(ChannelRecords channel, int signalType);

// After a change of the unit: a TC or RTD channel takes its signal's default
// precision and ranges again, in Fahrenheit or Celsius as the unit now says.
// Other channel types keep everything.
Refusal ApplyUnit(ChannelRecords channel);

// Paste: the copied input record over the channel's, except the byte the
// instrument owns; the channel's calibration points follow the pasted precision.
Refusal PasteInput(ChannelRecords channel, std::span<const uint8_t> copied);

}  // namespace tseries

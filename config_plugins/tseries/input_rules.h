#pragma once
// The rules of the T-series input pages over one channel's records, without
// widgets: what a signal type, a unit, a precision or a pasted record does to
// the ranges, the adjustment and the calibration points. Each rule works on
// copies and writes the records only when every value it computes fits its
// 16-bit field; otherwise it says why and the records stay as they were.
#include <cstdint>
#include <span>
#include <string_view>

#include "page_layout.h"

namespace tseries {

// One channel's input record and its calibration record (empty in models
// without calibration), with the model's places of k's decimals and the unit.
struct ChannelRecords {
    std::span<uint8_t> input;
    std::span<uint8_t> calibration;
    const InputLayout& layout;
    // The model holds its engineering values to the entry limits
    // (input_limits.h) where another model would refuse them.
    bool limited = false;
};

enum class Refusal {
    kNone,
    kPrecision,   // a view value, b or a calibration point would not fit at the new precision
    kFahrenheit,  // the signal's Fahrenheit range does not fit the range fields
};

// TC and RTD: the signal range follows the sensor.
bool FollowsSensor(int channelType);

// The precision rule: the engineering values (view range, b) and the
// calibration points keep their meaning at the new number of decimals,
// rescaled in single precision and truncated as the instrument's tools do. A
// stored precision outside the tables gave the values no meaning to keep:
// only the precision is set. A limited channel holds each value to the
// entry limits instead of refusing it.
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

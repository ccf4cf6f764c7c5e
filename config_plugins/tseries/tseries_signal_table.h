#pragma once
// The input signals of the T-series instruments: per signal type its name,
// the signal range with its decimals and the default view range with its
// precision; per channel type the signals it offers and the highest precision.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tseries {

struct SignalRange {
    const char* englishName;
    const char* chineseName;        // UTF-8
    int16_t signalLow, signalHigh;  // × 10^signalDecimals
    uint8_t signalDecimals;
    int16_t viewLow, viewHigh;  // × 10^defaultPrecision
    uint8_t defaultPrecision;
};

struct ChannelType {
    const char* englishName;
    const char* chineseName;
    std::span<const uint8_t> signals;
    uint8_t maxPrecision;
};

std::span<const SignalRange> SignalRanges();
std::span<const ChannelType> ChannelTypes();

// The row of a signal type, nothing for one outside the table.
const SignalRange* SignalRangeOf(int signalType);
// A channel type of the table, nothing for one outside it.
const ChannelType* ChannelTypeOf(int channelType);

// A family's own signal and channel-type tables, where they are not the ones
// above (a page layout's InputLayout::signals; none: the ones above).
struct SignalTable {
    std::span<const SignalRange> signals;
    std::span<const ChannelType> types;
};
const SignalRange* SignalRangeOf(const SignalTable* table, int signalType);
const ChannelType* ChannelTypeOf(const SignalTable* table, int channelType);
std::span<const ChannelType> ChannelTypes(const SignalTable* table);

// The engineering units the input pages offer, in their order (UTF-8; the
// Fahrenheit unit is "\uff26", code page 936 bytes A3 C6).
std::span<const std::string_view> UnitNames();

}  // namespace tseries

#pragma once
// The K04 input-signal table: for each signal type code an input block may
// hold, its name, the decimals it offers and its default scale and signal
// range; and the channel types with the signal codes each offers.
#include <cstdint>
#include <span>
#include <string_view>

namespace k04 {

struct SignalTypeInfo {
    int code = 0;
    std::string_view name;
    int maxDecimals = 0;  // the decimals combo offers 0 .. maxDecimals
    int scaleHigh = 0;    // default scale, x 10^scaleDecimals
    int scaleLow = 0;
    int scaleDecimals = 0;  // default decimals of the channel
    int signalHigh = 0;     // limits and defaults of the signal range, x 10^signalDecimals
    int signalLow = 0;
    int signalDecimals = 0;
};

// The row of a code; a row of zeros with an empty name when the code is unknown.
const SignalTypeInfo& FindSignal(int code);

inline constexpr int kChannelTypeCount = 9;  // 0 current ... 8 digital (DI)
inline constexpr int kChannelTypeTc = 3;
inline constexpr int kChannelTypeRtd = 4;
inline constexpr int kChannelTypeDi = 8;

// The signal codes a channel type offers, the first being its default; empty
// for a type outside 0 .. 8.
std::span<const int> ChannelTypeSignals(int channelType);

// The channel types an index entry's kind offers: kind 0 types 0 to 5, kinds
// 1, 2, 3, 4, 7 one type each (3, 4, 6, 8, 7); none for other kinds.
std::span<const int> KindChannelTypes(int kind);

}  // namespace k04

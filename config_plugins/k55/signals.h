#pragma once
// The K55 input signals: per signal its view and signal range with their
// decimals, per channel type the signals it offers and the most decimals the
// precision list offers. Rows 0 .. 31 are every model's; the rows behind them
// and the "Digital", "Disable" and "Virtual" types follow the model.
#include <cstdint>
#include <span>
#include <string_view>

#include "k55_form.h"

namespace k55 {

struct Signal {
    const char* name;  // UTF-8
    int16_t viewHigh, viewLow, signalHigh, signalLow;
    uint8_t viewDecimals, signalDecimals;
};

struct ChannelType {
    const char* englishName;
    const char* chineseName;  // UTF-8
    std::span<const uint8_t> offered;
    uint8_t maxDecimals;
};

std::span<const Signal> SignalsOf(Signals form);
std::span<const ChannelType> ChannelTypesOf(Signals form);
// The types an analog channel offers: every type but "Virtual".
int AnalogTypeCount(Signals form);

inline constexpr int kRtdType = 3, kTcType = 4, kVacuumType = 5, kVacuumSgType = 6, kFreqType = 8;
inline bool FollowsSensor(int type) { return type == kRtdType || type == kTcType; }
inline bool IsVacuum(int type) { return type == kVacuumType || type == kVacuumSgType; }

// The unit list is the T-series one; its ninth unit is the Fahrenheit sign.
inline constexpr std::string_view kFahrenheit = "\uff26";

}  // namespace k55

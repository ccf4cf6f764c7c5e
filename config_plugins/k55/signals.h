#pragma once
// The K55 input signals: per signal its view and signal range with their
// decimals, per channel type the signals it offers and the most decimals the
// precision list offers. Rows 0 .. 31 are every model's; the rows behind them
// and the "Digital", "Disable" and "Virtual" types follow the model.
#include <span>

#include "k55_form.h"
#include "tseries_signal_table.h"

namespace k55 {

// The rows are the T-series ones (its ranges and the names both builds show).
using tseries::ChannelType;
using tseries::SignalRange;

std::span<const SignalRange> SignalsOf(Signals form);
std::span<const ChannelType> ChannelTypesOf(Signals form);
// The types an analog channel offers: every type but "Virtual".
int AnalogTypeCount(Signals form);

inline constexpr int kRtdType = 3, kTcType = 4, kVacuumType = 5, kVacuumSgType = 6, kFreqType = 8;
inline bool FollowsSensor(int type) { return type == kRtdType || type == kTcType; }
inline bool IsVacuum(int type) { return type == kVacuumType || type == kVacuumSgType; }

}  // namespace k55

#pragma once
// The name and unit tables of the H7MD724 and its record intervals. Lookups
// with an index outside a table give nothing.
#include <cstdint>
#include <optional>

#include "name_language.h"

namespace h7md724 {

enum ChannelKind { kFlow, kTin, kTout, kDiffP, kFreq, kVolumeFlow, kHeat, kCold };

const qz_kit::LocalText& ChannelKindText(ChannelKind kind);
// The name of channel 1 by the flow measuring kind.
ChannelKind SecondChannelKind(int measuringKind);

const qz_kit::LocalText* UnitSetA(int index);    // 8 entries
const qz_kit::LocalText* EnergyUnit(int index);  // 7 entries
const qz_kit::LocalText* FlowUnit(int index);    // 27 entries

// Seconds of a record-interval index, nothing outside the table.
std::optional<int> IntervalSeconds(int index);
// The index of an interval, 255 when the table lacks it.
uint8_t IntervalIndex(int seconds);

}  // namespace h7md724

/*
 * Looks up channel names, unit texts and record intervals by index in constant tables. The three
 * unit lookups share At and give a null pointer outside their table, while ChannelKindText
 * subscripts directly and so relies on a valid enum value. IntervalSeconds and IntervalIndex are
 * inverses over one table. No state changes here, so calls may come in any order.
 */
#include "h7md724_tables.h"

#include <array>

namespace h7md724 {
namespace {

using qz_kit::LocalText;

// Rows stand in the order of ChannelKind, which is the subscript: kFreq is 4, the "Freq" row.
constexpr std::array<LocalText, 8> kKinds{{
    {"流量", "Flow", "流量"},
    {"供温", "Tin", "供温"},
    {"回温", "Tout", "回温"},
    {"差压", "DiffP", "差压"},
    {"频率", "Freq", "频率"},
    {"体积流量", "VOL_F", "体积流量"},
    {"热量", "Heat", "热量"},
    {"冷量", "Cold", "冷量"},
}};

// A text the same in every language.
constexpr LocalText Same(const char* text) { return {text, text, text}; }

constexpr std::array<LocalText, 8> kUnitSetA{{
    Same("kPa"),
    Same("Pa"),
    Same("Hz"),
    Same("m3/h"),
    Same("km3/h"),
    Same("L/h"),
    Same("MPa"),
    {"℃", "'C", "℃"},
}};

constexpr std::array<LocalText, 7> kEnergyUnits{{
    Same("kJ/h"),
    Same("MJ/h"),
    Same("GJ/h"),
    Same("kWh/h"),
    Same("MWh/h"),
    Same("cal/h"),
    Same("kcal/h"),
}};

// The position is the index, 12 being m3/h, so a row put in the middle would shift the units after
// it.
constexpr std::array<LocalText, 27> kFlowUnits{{
    Same("kg/s"),  Same("kg/m"),  Same("kg/h"),  Same("kg/d"),   Same("kg/w"),   Same("t/h"),    Same("t/d"),
    Same("t/w"),   Same("mL/m"),  Same("L/m"),   Same("L/h"),    Same("m3/m"),   Same("m3/h"),   Same("m3/d"),
    Same("m3/w"),  Same("km3/h"), Same("km3/d"), Same("km3/w"),  Same("Mm3/m"),  Same("NL/m"),   Same("Nm3/m"),
    Same("Nm3/h"), Same("Nm3/d"), Same("Nm3/w"), Same("kNm3/h"), Same("kNm3/d"), Same("kNm3/w"),
}};

// Not sorted: index 0 is 60 s, index 7 is 1 s and index 11 is 30 s.
constexpr std::array<int, 12> kIntervals{60, 120, 300, 600, 1200, 1800, 3600, 1, 2, 5, 10, 30};

template <size_t N>
const LocalText* At(const std::array<LocalText, N>& table, int index) {
    return index >= 0 && static_cast<size_t>(index) < N ? &table[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

const LocalText& ChannelKindText(ChannelKind kind) { return kKinds[kind]; }

ChannelKind SecondChannelKind(int measuringKind) {
    switch (measuringKind) {
        case 5: return kFreq;
        case 6: return kVolumeFlow;
        case 8: return kFlow;
        default: return kDiffP;
    }
}

const LocalText* UnitSetA(int index) { return At(kUnitSetA, index); }
const LocalText* EnergyUnit(int index) { return At(kEnergyUnits, index); }
const LocalText* FlowUnit(int index) { return At(kFlowUnits, index); }

std::optional<int> IntervalSeconds(int index) {
    if (index < 0 || static_cast<size_t>(index) >= kIntervals.size()) return std::nullopt;
    return kIntervals[static_cast<size_t>(index)];
}

uint8_t IntervalIndex(int seconds) {
    for (size_t i = 0; i < kIntervals.size(); ++i)
        if (kIntervals[i] == seconds) return static_cast<uint8_t>(i);
    // 255 lies beyond the twelve entries, so 45 s becomes 255 and IntervalSeconds(255) gives
    // nothing.
    return 255;
}

}  // namespace h7md724

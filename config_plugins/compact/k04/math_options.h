#pragma once
// The option tables of the math channels: the stored code is the row number.
// The lists that differ by language build are in the builds' text tables under
// these ids (math_texts_en.cpp, math_texts_cn.cpp); the unit lists are the same
// in both builds and are written into the channel's unit field, so they live
// here once.
#include <span>
#include <string_view>

#include "text_table.h"

namespace k04::math {

// Math models (the code at 116).
enum Model : int { kFlow = 0, kWaterHeat, kSteamHeat, kSum, kDifference, kMultiply, kAverage, kF0 };
// Device types (128) and media (448) that the layout tells apart.
enum Device : int { kOrifice = 0, kNozzle, kVenturi, kVCone, kDiffP, kVortex, kLinear, kSyphon, kMass };
enum Medium : int {
    kSatSteam = 0,
    kSteam,
    kWater,
    kLiquid,
    kSingleGas,
    kGeneralGas,
    kMixedGas,
    kArtificialGas,
    kOil,
    kNaturalGas
};
inline constexpr int kUserDefinedMaterial = 17;

namespace list {
inline constexpr int kFunction = 35033;
inline constexpr int kModels = 35034;
inline constexpr int kDeviceTypes = 35045;
inline constexpr int kOrificeTypes = 35046;
inline constexpr int kNozzleTypes = 35047;
inline constexpr int kVenturiTypes = 35048;
inline constexpr int kSqrt = 35053;      // devices 0 to 4 and 7
inline constexpr int kMassSqrt = 35074;  // device 8
inline constexpr int kDiffPModels = 35065;
inline constexpr int kVortexTypes = 35068;  // one item, not stored
inline constexpr int kKUnits = 35069;
inline constexpr int kLinearTypes = 35070;
inline constexpr int kSyphonTypes = 35071;  // one item, not stored
inline constexpr int kMaterials = 35056;
inline constexpr int kMedia = 35075;
inline constexpr int kCompensation = 35076;
inline constexpr int kGases = 35081;
inline constexpr int kNormalTemperatures = 35083;
inline constexpr int kTemperatureUnits = 35093;  // not stored
inline constexpr int kPressureUnits = 35095;
inline constexpr int kFlowUnits = 35097;
inline constexpr int kHeatUnits = 35042;
inline constexpr int kCalculations = 35044;
inline constexpr int kClearConditions = 35036;
}  // namespace list

inline constexpr std::string_view kFlowUnitNames[] = {"kg/h", "t/h", "m3/h", "km3/h", "L/min", "Nm3/h", "kNm3/h"};
inline constexpr std::string_view kHeatUnitNames[] = {"kJ/h", "MJ/h", "GJ/h"};
inline constexpr std::string_view kPressureUnitNames[] = {"MPa", "kPa"};
inline constexpr std::string_view kTemperatureUnitNames[] = {"°C"};
inline constexpr std::string_view kNormalTemperatureNames[] = {"0°C", "15°C", "20°C"};

// The variant list of a device type (orifice, nozzle or venturi types), or
// the id 0 for a device without one.
constexpr int VariantList(int deviceType) {
    switch (deviceType) {
        case 0: return list::kOrificeTypes;
        case 1: return list::kNozzleTypes;
        case 2: return list::kVenturiTypes;
        default: return 0;
    }
}

// The math channels' texts and lists of a language build, merged into the
// family's table.
std::span<const cfg::TextEntry> EnglishMathTexts();
std::span<const cfg::ListEntry> EnglishMathLists();
std::span<const cfg::TextEntry> ChineseMathTexts();
std::span<const cfg::ListEntry> ChineseMathLists();

}  // namespace k04::math

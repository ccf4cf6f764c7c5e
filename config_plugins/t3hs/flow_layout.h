#pragma once
// The flow-compensation loop record of the T3HS and T9HS images: its fields,
// and the device block at its start in each of its three forms (offsets into
// the loop record).
#include <cstddef>
#include <cstdint>

#include "page_layout.h"

namespace t3hs {

inline constexpr std::size_t kLoopBytes = 64;

namespace flow {
// The device block (0 .. 31), then the loop's own fields; ScaledValues are
// 3 bytes.
inline constexpr std::size_t kChannel = 33, kDevice = 34, kMedium = 35, kLittleFill1 = 36, kLittleFill2 = 37,
                             kOverScale = 38, kShutFill = 39, kLocalPressure = 40, kMultiple = 43;
}  // namespace flow

enum FlowDevice : uint8_t { kNoDevice = 0, kOrifice = 1, kVortexFr = 2, kVortexMa = 3 };
enum FlowMedium : uint8_t { kNoMedium = 0, kSteam = 1, kWater = 2, kGas = 3 };

// Where each form of device block keeps its fields. The orifice and the mA
// vortex have a range whose two ends share one decimals byte; the frequency
// vortex a K-factor instead. Absent: the form has no such field.
struct DeviceBlock {
    FlowDevice device;
    std::size_t bytes;  // what the dialog edits from the loop's start
    std::size_t rangeLow, rangeHigh, rangeDecimals;
    std::size_t cut;  // a list index (0.0 % .. 9.9 %), or the frequency vortex's Hz
    std::size_t rangeUnit, pUnit, tUnit, flowUnit;
    std::size_t tSource, tChannel, tSet, pSource, pChannel, pSet;
    std::size_t zSource, gas, zValue;
};

inline constexpr std::size_t kNotInBlock = tseries::kAbsent;

inline constexpr DeviceBlock kOrificeBlock{.device = kOrifice,
                                           .bytes = 32,
                                           .rangeLow = 0,
                                           .rangeHigh = 2,
                                           .rangeDecimals = 4,
                                           .cut = 6,
                                           .rangeUnit = 7,
                                           .pUnit = 8,
                                           .tUnit = 9,
                                           .flowUnit = 10,
                                           .tSource = 11,
                                           .tChannel = 12,
                                           .tSet = 13,
                                           .pSource = 16,
                                           .pChannel = 17,
                                           .pSet = 18,
                                           .zSource = 27,
                                           .gas = 28,
                                           .zValue = 29};
inline constexpr DeviceBlock kVortexFrBlock{.device = kVortexFr,
                                            .bytes = 28,
                                            .rangeLow = kNotInBlock,
                                            .rangeHigh = kNotInBlock,
                                            .rangeDecimals = kNotInBlock,
                                            .cut = 4,
                                            .rangeUnit = kNotInBlock,
                                            .pUnit = 9,
                                            .tUnit = 10,
                                            .flowUnit = 11,
                                            .tSource = 12,
                                            .tChannel = 13,
                                            .tSet = 14,
                                            .pSource = 17,
                                            .pChannel = 18,
                                            .pSet = 19,
                                            .zSource = 22,
                                            .gas = 23,
                                            .zValue = 24};
inline constexpr DeviceBlock kVortexMaBlock{.device = kVortexMa,
                                            .bytes = 26,
                                            .rangeLow = 0,
                                            .rangeHigh = 2,
                                            .rangeDecimals = 4,
                                            .cut = 5,
                                            .rangeUnit = 6,
                                            .pUnit = 7,
                                            .tUnit = 8,
                                            .flowUnit = 9,
                                            .tSource = 10,
                                            .tChannel = 11,
                                            .tSet = 12,
                                            .pSource = 15,
                                            .pChannel = 16,
                                            .pSet = 17,
                                            .zSource = 20,
                                            .gas = 21,
                                            .zValue = 22};
// The orifice's design conditions and the frequency vortex's K-factor (f32)
// with its decimals and unit.
namespace orifice {
inline constexpr std::size_t kSqrt = 5, kDesignT = 21, kDesignP = 24;
}
namespace vortex_fr {
inline constexpr std::size_t kK = 0, kKDecimals = 6, kKUnit = 8;
}

// The unit codes of the flow units, first of each medium's list.
inline constexpr uint8_t kTonsPerHour = 5, kNormalCubicMetresPerHour = 8;

}  // namespace t3hs

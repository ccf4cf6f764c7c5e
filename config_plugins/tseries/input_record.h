#pragma once
// The input record and the 46-byte calibration record of the T-series
// instruments (offsets into the record; where k's decimals lie and how wide
// the unit is are the model's, page_layout.h).
#include <cstddef>

namespace tseries {

namespace input {
inline constexpr std::size_t kTag = 0, kTagField = 16, kUnit = 16, kDevByte = 26, kSignalType = 27, kChannelType = 28,
                             kPrecision = 29, kFilter = 30, kSqrt = 31, kBurnout = 32, kDisabled = 33, kCut = 34,
                             kSignalLow = 36, kSignalHigh = 38, kViewLow = 40, kViewHigh = 42, kK = 44, kB = 46;
// Channel types whose ranges have rules of their own.
inline constexpr int kThermocouple = 4, kRtd = 5, kVacuum = 6, kSegmentedVacuum = 7;
}  // namespace input

namespace calibration {
inline constexpr std::size_t kBytes = 46;
inline constexpr std::size_t kSections = 0, kMeasured = 2, kCalibrated = 24;
inline constexpr int kPoints = 11, kMaxSections = 10;
}  // namespace calibration

}  // namespace tseries

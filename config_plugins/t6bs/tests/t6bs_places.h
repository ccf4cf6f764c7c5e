#pragma once
// Where the T6BS image keeps its blocks, written down from the instrument's
// register map apart from the descriptors, so that a slip in a block table
// shows against it.
#include <cstddef>

namespace t6bs_test {

inline constexpr std::size_t kSystemAt = 84;
inline constexpr std::size_t kRecordAt = 104;
inline constexpr std::size_t kInputAt = 124;    // 48 input records
inline constexpr std::size_t kOutputAt = 2428;  // 16 output records
inline constexpr std::size_t kAlarmAt = 2556;   // 48 alarm records
inline constexpr std::size_t kDisplayAt = 3900;
inline constexpr std::size_t kReportAt = 4192;
inline constexpr std::size_t kPrintAt = 4828;
inline constexpr std::size_t kCommAt = 4836;
inline constexpr std::size_t kFlowAt = 4872;         // 16 flow loops
inline constexpr std::size_t kCalibrationAt = 5896;  // 48 calibration records, new generation

}  // namespace t6bs_test

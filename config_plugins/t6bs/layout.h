#pragma once
// Where the T6BS image keeps its blocks and records (offsets into the image;
// record fields are offsets into their record).
#include <cstddef>

#include "input_record.h"

namespace t6bs {

inline constexpr std::size_t kHardwareAt = 0;  // 6 card slots of 12 bytes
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

inline constexpr std::size_t kNewImageBytes = 8104;
inline constexpr std::size_t kOldImageBytes = 5896;

inline constexpr int kChannels = 48;
inline constexpr std::size_t kInputBytes = 48;
inline constexpr std::size_t kOutputBytes = 8;
inline constexpr int kOutputs = 16;
inline constexpr std::size_t kAlarmBytes = 28;
inline constexpr std::size_t kFlowBytes = 64;
inline constexpr int kFlowLoops = 16;
inline constexpr std::size_t kCalibrationBytes = 46;

// Input record: the family's.
namespace input = tseries::input;

// Display block.
namespace display {
inline constexpr std::size_t kGroupsAt = 4, kGroupBytes = 36, kEntriesAt = 4, kEntryBytes = 4;
inline constexpr int kGroups = 8, kEntries = 8;
}  // namespace display

// Alarm record.
namespace alarm {
inline constexpr std::size_t kDecimalsAt = 3, kPointsAt = 12, kPointBytes = 4;
inline constexpr int kPoints = 4;
}  // namespace alarm

// Report block.
namespace report {
inline constexpr std::size_t kShiftTagBytes = 9, kShiftStart = 45, kShiftCount = 55, kSettleHour = 56, kPrecision = 57,
                             kChannelsAt = 60, kChannelBytes = 12, kMultiple = 4, kInitial = 8, kReportBytes = 636;
inline constexpr int kShifts = 5;
}  // namespace report

// Flow-compensation loop.
namespace flow {
inline constexpr std::size_t kChannel = 0, kFlowUnit = 1, kModel = 2, kMedium = 3, kShutFill = 4, kLittleFill1 = 5,
                             kLittleFill2 = 6, kOverScale = 7, kSqrt = 8, kPnDecimals = 9, kMeterDecimals = 10,
                             kTfMode = 12, kTfChannel = 13, kTfDecimals = 14, kPfMode = 15, kPfChannel = 16,
                             kPfDecimals = 17, kTdDecimals = 18, kPdDecimals = 19, kAtmDecimals = 20,
                             kCompressDecimals = 21, kKDecimals = 22, kKUnit = 23, kTn = 24, kTf = 26, kPf = 28,
                             kTd = 30, kPd = 32, kCompress = 34, kMeterRange = 36, kAtm = 40, kK = 44, kPn = 48;
inline constexpr int kOverScaleFirst = 100;  // percent; stored as itself
}  // namespace flow

}  // namespace t6bs

#pragma once
// Where the T6BS image keeps its blocks and records (offsets into the image;
// record fields are offsets into their record), and the page layouts of the
// models over it.
#include <cstddef>

#include "page_layout.h"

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
inline constexpr std::size_t kDisplayBytes = 292;  // eight groups of 36 bytes after a 4-byte head
inline constexpr std::size_t kReportBytes = 636;   // 48 channel records of 12 bytes after a 60-byte head
inline constexpr std::size_t kFlowBytes = 64;
inline constexpr int kFlowLoops = 16;
inline constexpr std::size_t kCalibrationBytes = 46;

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

// The generations differ in the calibration records, the brightness and how
// far a typed tag and unit fill their fields. The new generation keeps a
// terminator in each; the old generation's tools wrote 10 unit bytes over k's
// decimals at 25, and its unit is held to the 9 bytes before them.
constexpr tseries::PageLayout Layout(bool newGeneration, bool fullPrint, bool digital) {
    using tseries::Records;
    return {
        .bias = 1e-8,
        .relays = {.fixed = 12},
        .system = {.block = {kSystemAt, 20}},
        .record = {.block = {kRecordAt, 20}, .backupHourAt = 6, .backupDirAt = 5},
        .display = {.block = {kDisplayAt, kDisplayBytes},
                    .groupBytes = 36,
                    .groups = 8,
                    .entries = 8,
                    .brightness =
                        newGeneration ? tseries::Brightness::kPercentFrom10 : tseries::Brightness::kPercentFrom0},
        .input = {.records = {kInputAt, kInputBytes, kChannels},
                  .kDecimalsAt = 25,
                  .unitBytes = 9,
                  .tagLimit = newGeneration ? 15u : 16u,
                  .unitLimit = newGeneration ? 8u : 9u,
                  .digital = digital,
                  .calibration = newGeneration ? Records{kCalibrationAt, kCalibrationBytes, kChannels} : Records{}},
        .output = {.records = {kOutputAt, kOutputBytes, kOutputs}},
        .alarm = {.records = {kAlarmAt, kAlarmBytes, kChannels}},
        .report = {.block = {kReportAt, kReportBytes}, .channels = {kReportAt + 60, 12, kChannels}},
        .print = {.block = {kPrintAt, 8}, .full = fullPrint},
        .comm = {.block = {kCommAt, 36}, .ethernetAt = 12, .tcpPortAt = 32, .timeoutAt = 34},
        .flow = {.loops = {kFlowAt, kFlowBytes, kFlowLoops}, .channelAt = flow::kChannel},
    };
}

// T6BS776 alone prints blanks and chooses the print type; T6BS778 and T6BS772
// know no "Digital" channels.
inline constexpr tseries::PageLayout kLayout776 = Layout(true, true, true);
inline constexpr tseries::PageLayout kLayout770 = Layout(true, false, true);
inline constexpr tseries::PageLayout kLayout778 = Layout(false, false, false);
inline constexpr tseries::PageLayout kLayout779 = Layout(false, false, true);

}  // namespace t6bs

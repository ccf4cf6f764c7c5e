#pragma once
// The two generations of the T6BS image and the page layouts of the models
// over them: each page finds its block in the generation's block table by the
// block's first register (record fields are offsets into their record).
#include <cstddef>
#include <cstdint>
#include <span>

#include "block_places.h"
#include "page_layout.h"

namespace t6bs {

// The first register of each block.
namespace reg {
inline constexpr uint16_t kSystem = 40000, kRecord = 40200, kHardware = 40400, kInput = 40600, kAlarm = 43600,
                          kOutput = 45400, kReport = 45600, kDisplay = 46600, kPrint = 47000, kComm = 47200,
                          kFlow = 48000, kCalibration = 49000;
}  // namespace reg

inline constexpr std::size_t kInputBytes = 48;
inline constexpr std::size_t kOutputBytes = 8;
inline constexpr std::size_t kAlarmBytes = 28;
inline constexpr std::size_t kFlowBytes = 64;
inline constexpr std::size_t kCalibrationBytes = 46;
// The report block: a 60-byte head, then a record of 12 bytes per channel.
inline constexpr std::size_t kReportChannelsAt = 60, kReportChannelBytes = 12;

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

// What one generation of instruments keeps and how its pages differ.
struct Generation {
    std::span<const tseries::BlockRow> blocks;  // with the progress each adds
    std::size_t imageBytes = 0;
    uint16_t commitRegister = 0;
    bool calibration = false;  // the calibration records of block 49000
    tseries::Brightness brightness = tseries::Brightness::kPercentFrom10;
    uint8_t defaultBrightness = 0;
    // How far a typed tag and unit fill their fields. The new generation
    // keeps a terminator in each; the old generation's tools wrote 10 unit
    // bytes over k's decimals at 25, and its unit is held to the 9 bytes
    // before them.
    std::size_t tagLimit = 0;
    std::size_t unitLimit = 0;
};

// What else tells the models apart on the pages.
struct PageTraits {
    bool fullPrint = false;  // print: blank and print type
    bool digital = true;     // input: the "Digital" channel type and its signals
};

constexpr tseries::PageLayout Layout(const Generation& generation, const PageTraits& traits) {
    using tseries::BlockAt;
    using tseries::Records;
    using tseries::RecordsAt;
    const std::span<const tseries::BlockRow> blocks = generation.blocks;
    // Stated, and found in the blocks: a generation whose calibration says
    // otherwise than its block table fails to compile.
    if (!generation.calibration && tseries::FindBlock(blocks, reg::kCalibration) != nullptr)
        throw "a generation without calibration records has their block";
    const tseries::Block report = BlockAt(blocks, reg::kReport);
    const std::size_t channelsBytes = report.bytes - kReportChannelsAt;
    if (channelsBytes % kReportChannelBytes != 0) throw "the report block is not a whole number of channel records";
    return {
        .bias = 1e-8,
        .relays = {.fixed = 12},
        .system = {.block = BlockAt(blocks, reg::kSystem)},
        .record = {.block = BlockAt(blocks, reg::kRecord), .backupHourAt = 6, .backupDirAt = 5},
        .display = {.block = BlockAt(blocks, reg::kDisplay),
                    .groupBytes = 36,
                    .groups = 8,
                    .entries = 8,
                    .brightness = generation.brightness},
        .input = {.records = RecordsAt(blocks, reg::kInput, kInputBytes),
                  .kDecimalsAt = 25,
                  .unitBytes = 9,
                  .tagLimit = generation.tagLimit,
                  .unitLimit = generation.unitLimit,
                  .digital = traits.digital,
                  .calibration =
                      generation.calibration ? RecordsAt(blocks, reg::kCalibration, kCalibrationBytes) : Records{}},
        .output = {.records = RecordsAt(blocks, reg::kOutput, kOutputBytes)},
        .alarm = {.records = RecordsAt(blocks, reg::kAlarm, kAlarmBytes)},
        .report = {.block = report,
                   .channels = {report.at + kReportChannelsAt, kReportChannelBytes,
                                static_cast<int>(channelsBytes / kReportChannelBytes)}},
        .print = {.block = BlockAt(blocks, reg::kPrint), .full = traits.fullPrint},
        .comm = {.block = BlockAt(blocks, reg::kComm), .ethernetAt = 12, .tcpPortAt = 32, .timeoutAt = 34},
        .flow = {.loops = RecordsAt(blocks, reg::kFlow, kFlowBytes), .channelAt = flow::kChannel},
    };
}

// A model's generation with the page layout over it.
struct Form {
    const Generation* generation = nullptr;
    tseries::PageLayout pages;
};

constexpr Form MakeForm(const Generation& generation, const PageTraits& traits) {
    return {.generation = &generation, .pages = Layout(generation, traits)};
}

// The form of a T6BS model.
const Form& FormOf(const tseries::Model& model);

}  // namespace t6bs

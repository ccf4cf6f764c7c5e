#include "t6bs_models.h"

#include "defaults.h"
#include "layout.h"

namespace t6bs {
namespace {

using tseries::BlockRow;

// Upload order, with the progress each block adds (new generation).
constexpr BlockRow kNewUpload[] = {
    {40000, 20, kSystemAt, 0},   {40200, 20, kRecordAt, 0},   {40400, 84, kHardwareAt, 1},
    {40600, 2304, kInputAt, 28}, {43600, 1344, kAlarmAt, 16}, {45400, 128, kOutputAt, 1},
    {46600, 292, kDisplayAt, 3}, {45600, 636, kReportAt, 7},  {47000, 8, kPrintAt, 0},
    {47200, 36, kCommAt, 0},     {48000, 1024, kFlowAt, 12},  {49000, 2208, kCalibrationAt, 27},
};
constexpr BlockRow kOldUpload[] = {
    {40000, 20, kSystemAt, 0},   {40200, 20, kRecordAt, 0},  {40400, 84, kHardwareAt, 1}, {40600, 2304, kInputAt, 39},
    {43600, 1344, kAlarmAt, 22}, {45400, 128, kOutputAt, 2}, {46600, 292, kDisplayAt, 4}, {45600, 636, kReportAt, 10},
    {47000, 8, kPrintAt, 0},     {47200, 36, kCommAt, 0},    {48000, 1024, kFlowAt, 17},
};

// Download order: the read-only hardware block is never written, and the
// display groups' in-use flags follow their entries.
constexpr BlockRow kNewDownload[] = {
    {40000, 20, kSystemAt, 0},
    {40200, 20, kRecordAt, 0},
    {40600, 2304, kInputAt, 28},
    {43600, 1344, kAlarmAt, 16},
    {45400, 128, kOutputAt, 1},
    {45600, 636, kReportAt, 7},
    {46600, 292, kDisplayAt, 3, MarkDisplayGroupsInUse},
    {47000, 8, kPrintAt, 0},
    {48000, 1024, kFlowAt, 12},
    {47200, 36, kCommAt, 0},
    {49000, 2208, kCalibrationAt, 27},
};
constexpr BlockRow kOldDownload[] = {
    {40000, 20, kSystemAt, 0},
    {40200, 20, kRecordAt, 0},
    {40600, 2304, kInputAt, 39},
    {43600, 1344, kAlarmAt, 22},
    {45400, 128, kOutputAt, 2},
    {45600, 636, kReportAt, 10},
    {46600, 292, kDisplayAt, 4, MarkDisplayGroupsInUse},
    {47000, 8, kPrintAt, 0},
    {48000, 1024, kFlowAt, 17},
    {47200, 36, kCommAt, 0},
};

constexpr uint8_t kInputCards[] = {1, 3, 5};
constexpr uint8_t kInputCardsOf778[] = {1, 3};

constexpr tseries::CardSlots Cards(std::span<const uint8_t> types) {
    return {.at = kHardwareAt, .count = 6, .bytes = 12, .inputTypes = types, .maxChannels = kChannels};
}

constexpr tseries::Model NewModel(const char* code, const tseries::PageLayout& layout) {
    return {.code = code,
            .family = "T6BS",
            .newGeneration = true,
            .imageSize = kNewImageBytes,
            .configSize = 8192,
            .copySize = kNewImageBytes,
            .upload = kNewUpload,
            .download = kNewDownload,
            .commitRegister = 50200,
            .cards = Cards(kInputCards),
            .layout = &layout,
            .initDefault = InitDefault};
}

constexpr tseries::Model OldModel(const char* code, std::size_t configSize, std::span<const uint8_t> types,
                                  const tseries::PageLayout& layout) {
    return {.code = code,
            .family = "T6BS",
            .newGeneration = false,
            .imageSize = kOldImageBytes,
            .configSize = configSize,
            .copySize = kOldImageBytes,
            .upload = kOldUpload,
            .download = kOldDownload,
            .commitRegister = 49000,
            .cards = Cards(types),
            .layout = &layout,
            .initDefault = InitDefault};
}

}  // namespace

const tseries::Model kT6BS776 = NewModel("T6BS776", kLayout776);
const tseries::Model kT6BS770 = NewModel("T6BS770", kLayout770);
const tseries::Model kT6BS778 = OldModel("T6BS778", 5896, kInputCardsOf778, kLayout778);
const tseries::Model kT6BS772 = OldModel("T6BS772", 5896, kInputCards, kLayout778);
const tseries::Model kT6BS779 = OldModel("T6BS779", 6144, kInputCards, kLayout779);

}  // namespace t6bs

#include "t6bs_models.h"

#include "defaults.h"
#include "derived_bytes.h"
#include "layout.h"
#include "pages.h"

namespace t6bs {
namespace {

using tseries::BlockRow;
using tseries::Derived;

// The image's blocks with the progress each adds, by generation: the new
// generation adds the calibration block and moves in finer steps.
constexpr BlockRow kNewBlocks[] = {
    {40400, 84, kHardwareAt, 1, true},
    {40000, 20, kSystemAt, 0},
    {40200, 20, kRecordAt, 0},
    {40600, 2304, kInputAt, 28},
    {45400, 128, kOutputAt, 1},
    {43600, 1344, kAlarmAt, 16},
    {46600, 292, kDisplayAt, 3, false, Derived::kDisplayGroupFlags},
    {45600, 636, kReportAt, 7},
    {47000, 8, kPrintAt, 0},
    {47200, 36, kCommAt, 0},
    {48000, 1024, kFlowAt, 12},
    {49000, 2208, kCalibrationAt, 27},
};
constexpr BlockRow kOldBlocks[] = {
    {40400, 84, kHardwareAt, 1, true},
    {40000, 20, kSystemAt, 0},
    {40200, 20, kRecordAt, 0},
    {40600, 2304, kInputAt, 39},
    {45400, 128, kOutputAt, 2},
    {43600, 1344, kAlarmAt, 22},
    {46600, 292, kDisplayAt, 4, false, Derived::kDisplayGroupFlags},
    {45600, 636, kReportAt, 10},
    {47000, 8, kPrintAt, 0},
    {47200, 36, kCommAt, 0},
    {48000, 1024, kFlowAt, 17},
};

constexpr uint16_t kUploadOrder[] = {40000, 40200, 40400, 40600, 43600, 45400,
                                     46600, 45600, 47000, 47200, 48000, 49000};
constexpr uint16_t kDownloadOrder[] = {40000, 40200, 40600, 43600, 45400, 45600, 46600, 47000, 48000, 47200, 49000};

constexpr int kPages[] = {
    tseries::kSystemPage, tseries::kDisplayPage, tseries::kInputPage,  tseries::kOutputPage, kFlowPage,
    tseries::kRecordPage, tseries::kAlarmPage,   tseries::kReportPage, tseries::kPrintPage,  tseries::kCommPage};

constexpr uint8_t kInputCards[] = {1, 3, 5};
constexpr uint8_t kInputCardsOf778[] = {1, 3};

constexpr tseries::Model Model(const char* code, bool newGeneration, std::size_t configSize,
                               std::span<const uint8_t> inputCards, const tseries::PageLayout& layout) {
    const std::size_t image = newGeneration ? kNewImageBytes : kOldImageBytes;
    return {.code = code,
            .settings = {"T6BS", tseries::kTSeriesSection},
            .newGeneration = newGeneration,
            .imageSize = image,
            .configSize = configSize,
            .buffer = {image},
            .blocks = newGeneration ? std::span<const BlockRow>(kNewBlocks) : std::span<const BlockRow>(kOldBlocks),
            .uploadOrder = kUploadOrder,
            .downloadOrder = kDownloadOrder,
            .commitRegister = static_cast<uint16_t>(newGeneration ? 50200 : 49000),
            .displayGroups = tseries::GroupsOf(layout.display),
            .cards = {.at = kHardwareAt, .count = 6, .bytes = 12, .inputTypes = inputCards},
            .channels = {.cap = kChannels},
            .pages = kPages,
            .layout = &layout,
            .initDefault = InitDefault};
}

}  // namespace

const tseries::Model kT6BS776 = Model("T6BS776", true, 8192, kInputCards, kLayout776);
const tseries::Model kT6BS770 = Model("T6BS770", true, 8192, kInputCards, kLayout770);
const tseries::Model kT6BS778 = Model("T6BS778", false, 5896, kInputCardsOf778, kLayout778);
const tseries::Model kT6BS772 = Model("T6BS772", false, 5896, kInputCards, kLayout778);
const tseries::Model kT6BS779 = Model("T6BS779", false, 6144, kInputCards, kLayout779);

}  // namespace t6bs

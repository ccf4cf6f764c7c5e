#include "t3hs_models.h"

#include "defaults.h"
#include "derived_bytes.h"
#include "tseries_blocks.h"

namespace t3hs {
namespace {

using tseries::BlockRow;
using tseries::ReadOnly;
using tseries::WithGroupFlags;

// The five register layouts: each block's register, bytes, image offset and
// progress. Two alignment bytes follow the display block (none in L5); in L3
// the print block has a 12-byte slot.
constexpr BlockRow kL1Blocks[] = {ReadOnly({reg::kHardware, 24, 0, 0}),
                                  {reg::kSystem, 24, 24, 0},
                                  {reg::kRecord, 6, 48, 0},
                                  {reg::kInput, 768, 54, 28},
                                  {reg::kOutput, 64, 822, 2},
                                  {reg::kAlarm, 384, 886, 14},
                                  WithGroupFlags({reg::kDisplay, 172, 1270, 6}),
                                  {reg::kReport, 200, 1444, 7},
                                  {reg::kPrint, 8, 1644, 0},
                                  {reg::kComm, 40, 1652, 1},
                                  {reg::kFlow, 1024, 1692, 37}};
constexpr BlockRow kL2Blocks[] = {ReadOnly({reg::kHardware, 24, 0, 0}),
                                  {reg::kSystem, 20, 24, 0},
                                  {reg::kRecord, 6, 44, 0},
                                  {reg::kInput, 768, 50, 28},
                                  {reg::kOutput, 64, 818, 2},
                                  {reg::kAlarm, 384, 882, 14},
                                  WithGroupFlags({reg::kDisplay, 172, 1266, 6}),
                                  {reg::kReport, 200, 1440, 7},
                                  {reg::kPrint, 8, 1640, 0},
                                  {reg::kComm, 40, 1648, 1},
                                  {reg::kFlow, 1024, 1688, 37}};
constexpr BlockRow kL3Blocks[] = {ReadOnly({reg::kHardware, 24, 0, 0}),
                                  {reg::kSystem, 20, 24, 0},
                                  {reg::kRecord, 6, 44, 0},
                                  {reg::kInput, 768, 50, 28},
                                  {reg::kOutput, 64, 818, 2},
                                  {reg::kAlarm, 384, 882, 14},
                                  WithGroupFlags({reg::kDisplay, 172, 1266, 6}),
                                  {reg::kReport, 200, 1440, 7},
                                  {reg::kPrint, 8, 1640, 0},
                                  {reg::kComm, 40, 1652, 1},
                                  {reg::kFlow, 1024, 1692, 37}};
constexpr BlockRow kL4Blocks[] = {ReadOnly({reg::kHardware, 24, 0, 0}),
                                  {reg::kSystem, 20, 24, 0},
                                  {reg::kRecord, 6, 44, 0},
                                  {reg::kInput, 768, 50, 29},
                                  {reg::kOutput, 32, 818, 1},
                                  {reg::kAlarm, 384, 850, 14},
                                  WithGroupFlags({reg::kDisplay, 172, 1234, 6}),
                                  {reg::kReport, 200, 1408, 7},
                                  {reg::kPrint, 8, 1608, 0},
                                  {reg::kComm, 8, 1616, 0},
                                  {reg::kFlow, 1024, 1624, 38}};
constexpr BlockRow kL5Blocks[] = {ReadOnly({reg::kHardware, 24, 0, 0}),
                                  {reg::kSystem, 20, 24, 0},
                                  {reg::kRecord, 4, 44, 0},
                                  {reg::kInput, 768, 48, 29},
                                  {reg::kOutput, 32, 816, 1},
                                  {reg::kAlarm, 384, 848, 14},
                                  WithGroupFlags({reg::kDisplay, 172, 1232, 6}),
                                  {reg::kReport, 200, 1404, 7},
                                  {reg::kPrint, 8, 1604, 0},
                                  {reg::kComm, 8, 1612, 0},
                                  {reg::kFlow, 1024, 1620, 38}};

constexpr RegisterLayout kL1{.blocks = kL1Blocks, .imageBytes = 2716, .backupTime = true, .twoPorts = true};
constexpr RegisterLayout kL2{.blocks = kL2Blocks, .imageBytes = 2712, .backupTime = true, .twoPorts = true};
constexpr RegisterLayout kL3{.blocks = kL3Blocks, .imageBytes = 2716, .backupTime = true, .twoPorts = true};
constexpr RegisterLayout kL4{.blocks = kL4Blocks, .imageBytes = 2648, .backupTime = true, .twoPorts = false};
constexpr RegisterLayout kL5{.blocks = kL5Blocks, .imageBytes = 2644, .backupTime = false, .twoPorts = false};

// The flow loops travel before the communication block.
constexpr uint16_t kUploadOrder[] = {40000, 40200, 40400, 40600, 42600, 43400, 43800, 43600, 44000, 44400, 44200};
constexpr uint16_t kDownloadOrder[] = {40000, 40200, 40600, 42600, 43400, 43600, 43800, 44000, 44400, 44200};

constexpr int kPages[] = {tseries::kSystemPage, tseries::kInputPage,   tseries::kOutputPage, kFlowPage,
                          tseries::kAlarmPage,  tseries::kDisplayPage, kReportPage,          tseries::kPrintPage,
                          tseries::kCommPage};

using G = InputGroup;
constexpr PageTraits k779{
    .group = G::kA, .groupScaleMode = true, .fullPrint = true, .compensationChannel = true, .overScaleAsPercent = true};
constexpr PageTraits k844{.group = G::kA, .groupScaleMode = true, .fullPrint = true, .compensationChannel = true};
constexpr PageTraits k778{.group = G::kB, .groupScaleMode = true};
constexpr PageTraits k772{.group = G::kB, .groupScaleMode = true, .fullPrint = true};
constexpr PageTraits k777{.group = G::kC, .groupScaleMode = true};
constexpr PageTraits k774{.group = G::kD};
constexpr PageTraits k742{.group = G::kE};

constexpr Form k779Form = MakeForm(kL1, k779);
constexpr Form k844Form = MakeForm(kL1, k844);
constexpr Form k778Form = MakeForm(kL3, k778);
constexpr Form k772Form = MakeForm(kL2, k772);
constexpr Form k775Form = MakeForm(kL2, k778);  // T3HS778's pages
constexpr Form k777Form = MakeForm(kL2, k777);
constexpr Form k774Form = MakeForm(kL2, k774);
constexpr Form k749Form = MakeForm(kL4, k774);
constexpr Form k742Form = MakeForm(kL5, k742);  // T3HS742, T3HS748

// The card slots lie at the head of the read-only hardware block.
constexpr tseries::CardSlots InHardwareBlock(tseries::CardSlots cards, std::span<const BlockRow> blocks) {
    cards.at = tseries::BlockAt(blocks, reg::kHardware).at;
    return cards;
}

constexpr tseries::Model T3HS(const char* code, const Form& form,
                              const tseries::CardSlots& cards = tseries::kTwoCardSlots) {
    const std::size_t image = form.registers->imageBytes;
    return {.code = code,
            .settings = {"T3HS", tseries::kTSeriesSection},
            .imageSize = image,
            .configSize = image,
            .buffer = {image},
            .blocks = form.registers->blocks,
            .uploadOrder = kUploadOrder,
            .downloadOrder = kDownloadOrder,
            .frames = tseries::kShortWriteFrames,
            .commitRegister = 48000,
            .displayGroups = tseries::GroupsOf(form.pages.display),
            .cards = InHardwareBlock(cards, form.registers->blocks),
            .channels = {.cap = form.pages.input.records.count},
            .variant = tseries::Variant{.entryLimits = form.entryLimits},
            .pages = kPages,
            .layout = &form.pages,
            .initDefault = InitDefault};
}

// T3HS779 also takes the older register image without the two alignment
// bytes after the display block.
constexpr tseries::Model WithUnpaddedFiles(tseries::Model model) {
    const tseries::Block display = model.layout->display.block;
    model.olderBuffer = {model.imageSize - 2, display.at + display.bytes, 2};
    return model;
}

}  // namespace

constexpr tseries::Model kT3HS779 = WithUnpaddedFiles(T3HS("T3HS779", k779Form));
constexpr tseries::Model kT3HS844 = T3HS("T3HS844", k844Form);
constexpr tseries::Model kT3HS778 = T3HS("T3HS778", k778Form);
constexpr tseries::Model kT3HS774 = T3HS("T3HS774", k774Form);
constexpr tseries::Model kT3HS777 = T3HS("T3HS777", k777Form);
constexpr tseries::Model kT3HS775 = T3HS("T3HS775", k775Form);
constexpr tseries::Model kT3HS772 = T3HS("T3HS772", k772Form);
constexpr tseries::Model kT3HS749 = T3HS("T3HS749", k749Form);
constexpr tseries::Model kT3HS742 = T3HS("T3HS742", k742Form);
constexpr tseries::Model kT3HS748 = T3HS("T3HS748", k742Form, tseries::kTwoAnalogSlots);

}  // namespace t3hs

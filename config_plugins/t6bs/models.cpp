/*
 * Builds the constant descriptions of five instrument models from a few shared tables. A block
 * table goes into a Generation, MakeForm lays the pages over that generation, and Model() copies
 * sizes, orders and limits from the form into the descriptor. Each descriptor points at the page
 * layout inside its form, and FormOf follows that pointer back to find the form and its
 * generation. The forms are constexpr, so a block table that contradicts the layout's checks stops
 * the build.
 */
#include "t6bs_models.h"

#include <stdexcept>

#include "defaults.h"
#include "derived_bytes.h"
#include "layout.h"
#include "pages.h"
#include "tseries_blocks.h"

namespace t6bs {
namespace {

using tseries::BlockRow;
using tseries::ReadOnly;
using tseries::WithGroupFlags;

// The image's blocks with the progress each adds, by generation: the new
// generation adds the calibration block and moves in finer steps.
constexpr BlockRow kNewBlocks[] = {
    ReadOnly({reg::kHardware, 84, 0, 1}),
    {reg::kSystem, 20, 84, 0},
    {reg::kRecord, 20, 104, 0},
    {reg::kInput, 2304, 124, 28},
    {reg::kOutput, 128, 2428, 1},
    {reg::kAlarm, 1344, 2556, 16},
    WithGroupFlags({reg::kDisplay, 292, 3900, 3}),
    {reg::kReport, 636, 4192, 7},
    {reg::kPrint, 8, 4828, 0},
    {reg::kComm, 36, 4836, 0},
    {reg::kFlow, 1024, 4872, 12},
    {reg::kCalibration, 2208, 5896, 27},
};
// A row holds the register, the size, the offset in the image and the progress. Each block starts
// where the one before ends, for example 124 + 2304 = 2428 for the outputs, so a changed size
// moves every later offset. The blocks both generations have keep the same places, and in both
// tables the progress adds up to 95.
constexpr BlockRow kOldBlocks[] = {
    ReadOnly({reg::kHardware, 84, 0, 1}),
    {reg::kSystem, 20, 84, 0},
    {reg::kRecord, 20, 104, 0},
    {reg::kInput, 2304, 124, 39},
    {reg::kOutput, 128, 2428, 2},
    {reg::kAlarm, 1344, 2556, 22},
    WithGroupFlags({reg::kDisplay, 292, 3900, 4}),
    {reg::kReport, 636, 4192, 10},
    {reg::kPrint, 8, 4828, 0},
    {reg::kComm, 36, 4836, 0},
    {reg::kFlow, 1024, 4872, 17},
};

// The image size is the end of the last block, 5896 + 2208 = 8104, and has to follow the block
// table.
constexpr Generation kNew{.blocks = kNewBlocks,
                          .imageBytes = 8104,
                          .commitRegister = 50200,
                          .calibration = true,
                          .brightness = tseries::Brightness::kPercentFrom10,
                          .defaultBrightness = 100,
                          .tagLimit = 15,
                          .unitLimit = 8};
// Without the calibration block the image ends after the flow loops, 4872 + 1024 = 5896. The
// commit register here is the number under which the new generation has its calibration block, so
// the two tables cannot be mixed.
constexpr Generation kOld{.blocks = kOldBlocks,
                          .imageBytes = 5896,
                          .commitRegister = 49000,
                          .calibration = false,
                          .brightness = tseries::Brightness::kPercentFrom0,
                          .defaultBrightness = 10,
                          .tagLimit = 16,
                          .unitLimit = 9};

// Both generations share the two orders, so 49000 is listed although kOldBlocks has no block
// there. The hardware block 40400 is only in the upload order, as it is read-only.
constexpr uint16_t kUploadOrder[] = {40000, 40200, 40400, 40600, 43600, 45400,
                                     46600, 45600, 47000, 47200, 48000, 49000};
constexpr uint16_t kDownloadOrder[] = {40000, 40200, 40600, 43600, 45400, 45600, 46600, 47000, 48000, 47200, 49000};

// The same kinds in the same order as the rows of the page table in manager.cpp.
constexpr int kPages[] = {
    tseries::kSystemPage, tseries::kDisplayPage, tseries::kInputPage,  tseries::kOutputPage, kFlowPage,
    tseries::kRecordPage, tseries::kAlarmPage,   tseries::kReportPage, tseries::kPrintPage,  tseries::kCommPage};

constexpr uint8_t kInputCards[] = {1, 3, 5};
// Kept apart from the form because T6BS772 shares k778Form but takes the longer card list.
constexpr uint8_t kInputCardsOf778[] = {1, 3};

// T6BS776 alone prints blanks and chooses the print type; T6BS778 and T6BS772
// know no "Digital" channels.
constexpr Form k776Form = MakeForm(kNew, {.fullPrint = true});
constexpr Form k770Form = MakeForm(kNew, {});
constexpr Form k778Form = MakeForm(kOld, {.digital = false});  // T6BS778, T6BS772
constexpr Form k779Form = MakeForm(kOld, {});

// The descriptor keeps the address of form.pages, so the form must be an object that lives as long
// as the program, not a temporary. The configuration size is passed separately because it does not
// follow from the image: 8192 for an image of 8104, but 5896 or 6144 for one of 5896. The channel
// cap is the number of input records, 2304 / 48 = 48.
constexpr tseries::Model Model(const char* code, const Form& form, std::size_t configSize,
                               std::span<const uint8_t> inputCards) {
    const Generation& generation = *form.generation;
    return {.code = code,
            .settings = {"T6BS", tseries::kTSeriesSection},
            .imageSize = generation.imageBytes,
            .configSize = configSize,
            .buffer = {generation.imageBytes},
            .blocks = generation.blocks,
            .uploadOrder = kUploadOrder,
            .downloadOrder = kDownloadOrder,
            .commitRegister = generation.commitRegister,
            .displayGroups = tseries::GroupsOf(form.pages.display),
            .cards = {.at = tseries::BlockAt(generation.blocks, reg::kHardware).at,
                      .count = 6,
                      .bytes = 12,
                      .inputTypes = inputCards},
            .channels = {.cap = form.pages.input.records.count},
            .pages = kPages,
            .layout = &form.pages,
            .initDefault = InitDefault};
}

}  // namespace

// A const at namespace scope is local to its source file by default; the extern declaration in the
// included header is what lets the plug-ins link to these.
const tseries::Model kT6BS776 = Model("T6BS776", k776Form, 8192, kInputCards);
const tseries::Model kT6BS770 = Model("T6BS770", k770Form, 8192, kInputCards);
const tseries::Model kT6BS778 = Model("T6BS778", k778Form, 5896, kInputCardsOf778);
const tseries::Model kT6BS772 = Model("T6BS772", k778Form, 5896, kInputCards);
const tseries::Model kT6BS779 = Model("T6BS779", k779Form, 6144, kInputCards);

// Matches by the address of the layout, not by its contents, so a model with a copied layout is
// not found. T6BS778 and T6BS772 both lead to k778Form. A model of another family ends in the
// exception.
const Form& FormOf(const tseries::Model& model) {
    for (const Form* form : {&k776Form, &k770Form, &k778Form, &k779Form})
        if (model.layout == &form->pages) return *form;
    throw std::invalid_argument("no T6BS model");
}

}  // namespace t6bs

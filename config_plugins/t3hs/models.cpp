/*
 * Builds the T3HS model descriptions as compile-time constants. Each starts from a form that lists
 * the register blocks; the form becomes a block table, the table with its flags a RegisterLayout,
 * and that layout joined with a PageTraits a Form, from which T3HS() fills the Model. Layouts and
 * traits combine freely, so several models share one or the other. The later stages point into the
 * earlier ones, which therefore have to stay constants of static lifetime. A layout that does not
 * fit its blocks stops the build, as the checks throw during constant evaluation.
 */
#include "t3hs_models.h"

#include "defaults.h"
#include "derived_bytes.h"
#include "recorder_forms.h"
#include "tseries_blocks.h"

namespace t3hs {
namespace {

using tseries::BlockRow;

// The pages take their traits from PageTraits: the forms state none.
using T3hsForm = tseries::ImageForm<11>;

// The five register layouts, each block its register, bytes and image
// offset. Two alignment bytes follow the display block (none in L5).
// clang-format off
constexpr T3hsForm kL1Form{
    {{{reg::kHardware, 24, 0}, {reg::kSystem, 24, 24}, {reg::kRecord, 6, 48}, {reg::kInput, 768, 54},
      {reg::kOutput, 64, 822}, {reg::kAlarm, 384, 886}, {reg::kDisplay, 172, 1270}, {reg::kReport, 200, 1444},
      {reg::kPrint, 8, 1644}, {reg::kComm, 40, 1652}, {reg::kFlow, 1024, 1692}}}, {}};
// The system block is 20 bytes instead of L1's 24, so each block behind it lies 4 bytes nearer.
// The display block ends at 1266 + 172 = 1438, and with the two alignment bytes the report block
// starts at 1440.
constexpr T3hsForm kL2Form{
    {{{reg::kHardware, 24, 0}, {reg::kSystem, 20, 24}, {reg::kRecord, 6, 44}, {reg::kInput, 768, 50},
      {reg::kOutput, 64, 818}, {reg::kAlarm, 384, 882}, {reg::kDisplay, 172, 1266}, {reg::kReport, 200, 1440},
      {reg::kPrint, 8, 1640}, {reg::kComm, 40, 1648}, {reg::kFlow, 1024, 1688}}}, {}};
// Outputs take 32 bytes instead of 64 and communication 8 instead of 40: half the output records
// at 8 bytes each, and one port.
constexpr T3hsForm kL4Form{
    {{{reg::kHardware, 24, 0}, {reg::kSystem, 20, 24}, {reg::kRecord, 6, 44}, {reg::kInput, 768, 50},
      {reg::kOutput, 32, 818}, {reg::kAlarm, 384, 850}, {reg::kDisplay, 172, 1234}, {reg::kReport, 200, 1408},
      {reg::kPrint, 8, 1608}, {reg::kComm, 8, 1616}, {reg::kFlow, 1024, 1624}}}, {}};
// The record block has only 4 bytes, too few for a backup minute at byte 4. The report block
// follows the display block directly, at 1232 + 172 = 1404.
constexpr T3hsForm kL5Form{
    {{{reg::kHardware, 24, 0}, {reg::kSystem, 20, 24}, {reg::kRecord, 4, 44}, {reg::kInput, 768, 48},
      {reg::kOutput, 32, 816}, {reg::kAlarm, 384, 848}, {reg::kDisplay, 172, 1232}, {reg::kReport, 200, 1404},
      {reg::kPrint, 8, 1604}, {reg::kComm, 8, 1612}, {reg::kFlow, 1024, 1620}}}, {}};
// clang-format on

// The form with its print block in a slot of `slot` bytes: the blocks behind
// it lie that much further on.
constexpr T3hsForm WithPrintSlot(T3hsForm form, std::size_t slot) {
    const tseries::FormBlock* print = nullptr;
    for (const tseries::FormBlock& block : form.blocks)
        if (block.first == reg::kPrint) print = &block;
    // This check also keeps the unsigned subtraction below from wrapping.
    if (print == nullptr || slot < print->bytes) throw "the print block does not fit its slot";
    const std::size_t printAt = print->at, more = slot - print->bytes;
    // Only offsets change, and the print block keeps its own length. For L2 and a slot of 12 the
    // shift is 4: communication moves from 1648 to 1652 and the flow loops from 1688 to 1692.
    for (tseries::FormBlock& block : form.blocks)
        if (block.at > printAt) block.at += more;
    return form;
}

// Their block tables; L3 is L2 with the print block in a 12-byte slot.
constexpr auto kL1Table = tseries::BlockTable(kL1Form);
constexpr auto kL2Table = tseries::BlockTable(kL2Form);
constexpr auto kL3Table = tseries::BlockTable(WithPrintSlot(kL2Form, 12));
constexpr auto kL4Table = tseries::BlockTable(kL4Form);
constexpr auto kL5Table = tseries::BlockTable(kL5Form);

// The flags must agree with the block sizes: backupTime needs a record block of at least 5 bytes,
// which Layout checks, and twoPorts goes with the 40-byte communication block.
constexpr RegisterLayout kL1{.blocks = kL1Table.blocks, .backupTime = true, .twoPorts = true};
constexpr RegisterLayout kL2{.blocks = kL2Table.blocks, .backupTime = true, .twoPorts = true};
constexpr RegisterLayout kL3{.blocks = kL3Table.blocks, .backupTime = true, .twoPorts = true};
constexpr RegisterLayout kL4{.blocks = kL4Table.blocks, .backupTime = true, .twoPorts = false};
constexpr RegisterLayout kL5{.blocks = kL5Table.blocks, .backupTime = false, .twoPorts = false};

// The flow loops travel before the communication block.
constexpr uint16_t kUploadOrder[] = {reg::kSystem, reg::kRecord, reg::kHardware, reg::kInput,
                                     reg::kAlarm,  reg::kOutput, reg::kDisplay,  reg::kReport,
                                     reg::kPrint,  reg::kFlow,   reg::kComm};
// The hardware block is read-only and so is missing here. The report block goes before the display
// block, the other way round than in the upload.
constexpr uint16_t kDownloadOrder[] = {reg::kSystem, reg::kRecord,  reg::kInput, reg::kAlarm, reg::kOutput,
                                       reg::kReport, reg::kDisplay, reg::kPrint, reg::kFlow,  reg::kComm};

// The same pages in the same order as in the manager's page table.
constexpr int kPages[] = {tseries::kSystemPage, tseries::kInputPage,   tseries::kOutputPage, kFlowPage,
                          tseries::kAlarmPage,  tseries::kDisplayPage, kReportPage,          tseries::kPrintPage,
                          tseries::kCommPage};

using G = InputGroup;
// Differs from k844 only in how the over scale is stored, so the two must not be merged.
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
// The traits of T3HS774 over the smaller L4 registers: its pages behave alike but have fewer
// outputs and one port.
constexpr Form k749Form = MakeForm(kL4, k774);
constexpr Form k742Form = MakeForm(kL5, k742);  // T3HS742, T3HS748

// The card slots lie at the head of the read-only hardware block.
constexpr tseries::CardSlots InHardwareBlock(tseries::CardSlots cards, std::span<const BlockRow> blocks) {
    // The slots are a copy, so the shared slot constants stay as they are; only the offset is set
    // from the layout.
    cards.at = tseries::BlockAt(blocks, reg::kHardware).at;
    return cards;
}

// The model keeps the address of the form's pages and a view of its block table, so the form must
// outlive the model; a temporary will not do.
constexpr tseries::Model T3HS(const char* code, const Form& form,
                              const tseries::CardSlots& cards = tseries::kTwoCardSlots) {
    // The end of the last block, for L1 1692 + 1024 = 2716 bytes.
    const std::size_t image = tseries::ImageEnd(form.registers->blocks);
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
    // For L1 the older image has 2716 - 2 = 2714 bytes, and the 2 missing ones belong at 1270 +
    // 172 = 1442. This holds only for a layout that has the alignment bytes, so not for L5.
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
// Shares the form of T3HS742 and differs from it in the code and the card slots.
constexpr tseries::Model kT3HS748 = T3HS("T3HS748", k742Form, tseries::kTwoAnalogSlots);

}  // namespace t3hs

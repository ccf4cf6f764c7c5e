/*
 * Describes this instrument model to the shared engine as constant data, with no logic of its own.
 * Each row ties one block type to the offsets in K04T77xImage of its slots, chain positions,
 * changed marks and, for the counted types, its count. kModel joins these rows with the image
 * size, the index location and the input page's options, and Tables() hands it to k04::Describe
 * for the page tables.
 */
#include "k04t77x_model.h"

#include "input_forms.h"
#include "k04t77x_image.h"
#include "plugin.h"

namespace k04t77x {
namespace {

// Offsets rather than pointers let one constant table serve whichever image instance the engine
// works on.
#define AT(field) offsetof(K04T77xImage, field)

// Upload takes, download writes and the pages edit these blocks; a block of a
// row is taken only from firmware `firstVersion` on.
constexpr k04::BlockSlots kBlocks[] = {
    {.type = k04::kInputBlock,
     .slotCount = kMaxInputs,
     .at = AT(inputs),
     .size = sizeof(InputChannelBlock),
     .countAt = AT(inputCount),
     .positionsAt = AT(inputPos),
     .marksAt = AT(inputChanged),
     .page = k04::kInputPage,
     .countedByIndex = true},
    {.type = k04::kRecordBlock,
     .firstVersion = 1155,
     .at = AT(record),
     .size = sizeof(RecordBlock),
     .positionsAt = AT(recordPos),
     .marksAt = AT(recordChanged),
     .page = k04::kRecordPage},
    {.type = k04::kMathChannelBlock,
     .firstVersion = 1156,
     .slotCount = kMaxMath,
     .at = AT(math),
     .size = sizeof(MathChannelBlock),
     .countAt = AT(mathCount),
     .positionsAt = AT(mathPos),
     .marksAt = AT(mathChanged),
     .page = k04::kMathPage,
     .announced = true,
     .headBytes = k04::kMathHeadBytes,
     .subBlocks = k04::kMathSubBlocks},
};

}  // namespace

// The index and the input row name the same inputCount, so index entries and input blocks share
// one count.
const k04::Model kModel{
    .code = "K04T77x",
    .imageSize = kImageSize,
    .configSize = kImageSize,
    .index = {.countAt = AT(inputCount), .at = AT(index), .slotCount = kMaxInputs},
    .blocks = kBlocks,
    .checkDataCrc = true,
    .input = {.vacuum = true, .digital = true, .kDecimals = cfg::TypedDecimals::kTyped, .form = k04::ExponentInputForm},
};

#undef AT

cfg::PluginTables Tables() { return k04::Describe(kModel); }

}  // namespace k04t77x

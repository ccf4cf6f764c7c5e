#include "k04n74x_model.h"

#include "k04t774_model.h"
#include "plugin.h"

namespace k04n74x {
namespace {

// The instrument keeps the last two bytes of an input block for itself; no
// page edits them.
constexpr std::size_t kInputWriteBytes = 130;

constexpr k04::BlockSlots InputRow() {
    k04::BlockSlots row = k04::CompactInputRow<k04::WholeInputs>();
    row.modes = k04::Modes::kOnlineOnly;
    row.writeBytes = kInputWriteBytes;
    return row;
}

// The record block is never taken from or written to the instrument: only a
// file's block stream carries it.
constexpr k04::BlockSlots kBlocks[] = {
    InputRow(),
    {.type = k04::kRecordBlock,
     .at = offsetof(Image, record),
     .size = sizeof(k04::RecordBlock),
     .positionsAt = offsetof(Image, recordPos),
     .marksAt = offsetof(Image, recordChanged),
     .page = k04::kRecordPage,
     .modes = k04::Modes::kFileOnly},
};

// The K04T774 page's handlers; the "C:" and "k:" labels hide with the vacuum
// edits as on K04T77x.
constexpr k04::InputVariant PageVariant() {
    k04::InputVariant variant = k04t774::kInputVariant;
    variant.vacuumLabelsAlways = false;
    return variant;
}

}  // namespace

const k04::Model kModel{
    .code = "K04N74x",
    .imageSize = sizeof(Image),
    .configSize = sizeof(k04::WholeInputs),
    .index = k04::CompactIndex<k04::WholeInputs>(),
    .blocks = kBlocks,
    .checkDataCrc = true,
    .input = PageVariant(),
    .versionDigits = 3,
    .pagesAlways = true,
};

cfg::PluginTables Tables() { return k04::Describe(kModel); }

}  // namespace k04n74x

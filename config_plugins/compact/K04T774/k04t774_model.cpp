#include "k04t774_model.h"

#include "plugin.h"

namespace k04t774 {
namespace {

// Every input block is written back whole, in one frame.
constexpr k04::BlockSlots kBlocks[] = {k04::CompactInputRow<Image>()};

}  // namespace

const k04::Model kModel{
    .code = "K04T774",
    .imageSize = sizeof(Image),
    .configSize = sizeof(Image),
    .index = k04::CompactIndex<Image>(),
    .blocks = kBlocks,
    .checkDataCrc = false,
    .input = kInputVariant,
    .modeAndVersion = false,
    .pagesAlways = true,
};

cfg::PluginTables Tables() { return k04::Describe(kModel); }

}  // namespace k04t774

/*
 * Defines two constant models that share one block table and one image layout. PlainModel fills in
 * what they have in common and takes the code, the digital channels and the input form as
 * arguments; the Tables functions describe the finished models.
 */
#include "k04t74x_model.h"

#include "input_forms.h"
#include "plugin.h"

namespace k04t74x {
namespace {

constexpr k04::BlockSlots kBlocks[] = {k04::CompactInputRow<Image>()};

// The two differ in their digital channels and in the range message.
constexpr k04::Model PlainModel(const char* code, bool digital, numedit::NumEditForm (*form)(cfg::PluginLanguage)) {
    return {
        .code = code,
        .imageSize = sizeof(Image),
        .configSize = sizeof(Image),
        .index = k04::CompactIndex<Image>(),
        .blocks = kBlocks,
        .checkDataCrc = false,
        .input = {.vacuum = false, .digital = digital, .kDecimals = cfg::TypedDecimals::kTypedUncapped, .form = form},
        .modeAndVersion = false,
        .pagesAlways = true,
    };
}

}  // namespace

// The header's extern declarations give these const objects external linkage; without them they
// would be local to this source.
const k04::Model kK04T742 = PlainModel("K04T742", false, k04::ThreeDecimalsInputForm);
const k04::Model kK04T749 = PlainModel("K04T749", true, k04::SinglePointInputForm);

cfg::PluginTables K04T742Tables() { return k04::Describe(kK04T742); }
cfg::PluginTables K04T749Tables() { return k04::Describe(kK04T749); }

}  // namespace k04t74x

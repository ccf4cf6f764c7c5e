#pragma once
// K04T774 as tables over the K04 family engine: input channels only, its image
// the front of the K04T77x image (k04::WholeInputs), one input page from the
// start, no mode and no firmware version.
#include "compact_image.h"
#include "input_forms.h"
#include "model.h"
#include "table_check.h"

namespace k04t774 {

using Image = k04::WholeInputs;

extern const k04::Model kModel;

// The input page variant of K04T774, which K04N74x shares: the "C:" and "k:"
// labels stay when the vacuum edits hide, and k keeps every typed decimal.
inline constexpr k04::InputVariant kInputVariant{.vacuum = true,
                                                 .digital = true,
                                                 .kDecimals = cfg::TypedDecimals::kTypedUncapped,
                                                 .vacuumLabelsAlways = true,
                                                 .form = k04::ExponentInputForm};

// Its page, for the table check.
cfg::PluginTables Tables();

}  // namespace k04t774

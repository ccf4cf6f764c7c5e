#pragma once
// K04T742 and K04T749 as tables over the K04 family engine: input channels
// without vacuum computation, their 120-byte blocks the front of the K04T77x
// input block (k04::PlainInputs). K04T742 has no digital channels; K04T749
// keeps them.
#include "compact_image.h"
#include "model.h"
#include "table_check.h"

namespace k04t74x {

using Image = k04::PlainInputs;

extern const k04::Model kK04T742;
extern const k04::Model kK04T749;

// Their pages, for the table check.
cfg::PluginTables K04T742Tables();
cfg::PluginTables K04T749Tables();

}  // namespace k04t74x

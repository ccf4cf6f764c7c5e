#pragma once
// K04T77x as tables over the K04 family engine.
#include "model.h"
#include "table_check.h"

namespace k04t77x {

extern const k04::Model kModel;

// Its pages, for the table check.
cfg::PluginTables Tables();

}  // namespace k04t77x

#pragma once
// The five T6BS models: descriptor tables over the T-series family.
#include "table_check.h"
#include "tseries_model.h"

namespace t6bs {

extern const tseries::Model kT6BS776, kT6BS770, kT6BS778, kT6BS772, kT6BS779;

cfg::PluginTables Tables776();
cfg::PluginTables Tables770();
cfg::PluginTables Tables778();
cfg::PluginTables Tables772();
cfg::PluginTables Tables779();

}  // namespace t6bs

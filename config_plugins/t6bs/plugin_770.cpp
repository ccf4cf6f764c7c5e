// The T6BS770 plug-in's exports; each language build adds its text table.
#include "manager.h"
#include "plugin_exports.h"
#include "t6bs_models.h"

namespace {

std::shared_ptr<IDevManager> CreateDevManager() { return t6bs::CreateManager(t6bs::kT6BS770, cfg::BuildTexts()); }

}  // namespace

TAVERIC_CONFIG_PLUGIN("T6BS770", "T6BS", CreateDevManager)

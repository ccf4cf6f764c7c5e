// The K04T77x plug-in's exports; each language build adds its text table.
#include "plugin.h"
#include "k04t77x_model.h"
#include "plugin_exports.h"

namespace {

std::shared_ptr<IDevManager> CreateDevManager() { return k04::CreateManager(k04t77x::kModel, cfg::BuildTexts()); }

}  // namespace

TAVERIC_CONFIG_PLUGIN_ICONS("K04T77x", "K04", cfg::kIcon5022, cfg::kIcon5018, CreateDevManager)

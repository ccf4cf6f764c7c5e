// The K04N74x plug-in's exports; each language build adds its text table.
#include "plugin.h"
#include "k04n74x_model.h"
#include "plugin_exports.h"

namespace {

std::shared_ptr<IDevManager> CreateDevManager() { return k04::CreateManager(k04n74x::kModel, cfg::BuildTexts()); }

}  // namespace

TAVERIC_CONFIG_PLUGIN_ICONS("K04N74x", "K04", cfg::kIcon5022, cfg::kIcon5018, CreateDevManager)

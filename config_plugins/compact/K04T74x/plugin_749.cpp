// The K04T749 plug-in's exports; each language build adds its text table.
#include "k04t74x_model.h"
#include "plugin.h"
#include "plugin_exports.h"

namespace {

std::shared_ptr<IDevManager> CreateDevManager() { return k04::CreateManager(k04t74x::kK04T749, cfg::BuildTexts()); }

}  // namespace

TAVERIC_CONFIG_PLUGIN("K04T749", "K04", CreateDevManager)

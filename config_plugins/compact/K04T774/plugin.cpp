// The K04T774 plug-in's exports; each language build adds its text table.
#include "plugin.h"
#include "k04t774_model.h"
#include "plugin_exports.h"

namespace {

std::shared_ptr<IDevManager> CreateDevManager() { return k04::CreateManager(k04t774::kModel, cfg::BuildTexts()); }

}  // namespace

TAVERIC_CONFIG_PLUGIN("K04T774", "K04", CreateDevManager)

// The ZM44744 plug-in's exports; each language build adds its text table.
#include "plugin_exports.h"
#include "zm44744_plugin.h"

namespace {

std::shared_ptr<IDevManager> CreateDevManager() { return zm44744::CreateManager(cfg::BuildTexts()); }

}  // namespace

TAVERIC_CONFIG_PLUGIN("ZM44744", "ZM", CreateDevManager)

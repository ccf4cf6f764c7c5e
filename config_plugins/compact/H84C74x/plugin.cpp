// The H84C74x plug-in's exports.
#include "h84c74x_plugin.h"
#include "plugin_exports.h"

namespace {

std::shared_ptr<IDevManager> CreateDevManager() { return h84c74x::CreateManager(cfg::BuildTexts()); }

}  // namespace

TAVERIC_CONFIG_PLUGIN("H84C74x", "H84", CreateDevManager)

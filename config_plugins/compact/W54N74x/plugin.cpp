// The W54N74x plug-in's exports.
#include "plugin_exports.h"
#include "w54n74x_plugin.h"

namespace {

std::shared_ptr<IDevManager> CreateDevManager() { return w54n74x::CreateManager(cfg::BuildTexts()); }

}  // namespace

TAVERIC_CONFIG_PLUGIN("W54N74x", "W54", CreateDevManager)

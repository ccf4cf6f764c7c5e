// The exports of every T-series and K55 plug-in, compiled once: the model, its
// family's pages and the icon's text come from the plug-in's own unit, the
// texts from its build's.
#include "plugin_exports.h"
#include "tseries_manager.h"
#include "tseries_plugin.h"

namespace {

std::shared_ptr<IDevManager> CreateDevManager() {
    return tseries::CreateManager(tseries::kPlugin.model, tseries::kPlugin.family(), cfg::BuildTexts());
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void GetRegisterInfo(std::string& name, DevManagerFactory* factory) {
    ::register_info::Fill<DevManagerFactory>(name, factory, tseries::kPlugin.model.code, CreateDevManager);
}

extern "C" __attribute__((visibility("default"))) QIcon GetDllIcon(std::string& name) {
    name = tseries::kPlugin.model.code;
    return cfg::PluginIcon(tseries::kPlugin.iconText);
}

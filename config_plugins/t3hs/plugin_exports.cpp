// The exports of every T3HS and T9HS plug-in, compiled once: the model and the
// icon's text come from the plug-in's own unit, the texts from its build's.
#include "plugin_exports.h"
#include "manager.h"
#include "tseries_model.h"
#include "tseries_plugin.h"

namespace {

std::shared_ptr<IDevManager> CreateDevManager() {
    return t3hs::CreateManager(tseries::PluginModel(), cfg::BuildTexts());
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void GetRegisterInfo(std::string& name, DevManagerFactory* factory) {
    ::register_info::Fill<DevManagerFactory>(name, factory, tseries::PluginModel().code, CreateDevManager);
}

extern "C" __attribute__((visibility("default"))) QIcon GetDllIcon(std::string& name) {
    name = tseries::PluginModel().code;
    return cfg::PluginIcon(tseries::PluginIconText());
}

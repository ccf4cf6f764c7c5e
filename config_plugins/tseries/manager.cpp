#include "plugin_manager.h"
#include "tseries_device.h"
#include "tseries_manager.h"

namespace tseries {

std::shared_ptr<IDevManager> CreateManager(const Model& model, const cfg::TextTable& texts) {
    return std::make_shared<cfg::CPluginManager<Device>>(std::span<const cfg::PageRow<Device>>{}, texts, model, texts);
}

}  // namespace tseries

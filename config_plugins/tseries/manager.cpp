/*
 * Builds the device manager of one model: RowsOf resolves the model's page list, and each row
 * becomes a page entry of kind, caption id and creator. A kind nobody registers throws before any
 * manager exists.
 */
#include "plugin_manager.h"
#include "tseries_device.h"
#include "tseries_manager.h"
#include "tseries_text_ids.h"

namespace tseries {

std::shared_ptr<IDevManager> CreateManager(const Model& model, PageKinds family, const cfg::TextTable& texts) {
    std::vector<cfg::PageRow<Device>> pages;
    for (const PageKindRow* row : RowsOf(model, family))
        pages.push_back({row->kind, text::CaptionId(row->kind), row->create});
    return std::make_shared<cfg::CPluginManager<Device>>(pages, texts, model, texts);
}

}  // namespace tseries

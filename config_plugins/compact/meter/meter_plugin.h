#pragma once
// A meter's plug-in from its page: the manager with its one page and the
// page's tables for the table check.
#include <memory>

#include "bound_page.h"
#include "meter_model.h"
#include "plugin_manager.h"
#include "table_check.h"

namespace meter {

template <class PageType>
CCfgDlg* CreatePage(QWidget* parent, typename PageType::Device& device, const cfg::TextTable& texts) {
    auto logic = std::make_unique<PageType>(device);
    const auto layout = cfg::LayoutOf<PageType>(logic->Rows());
    return new cfg::CBoundPage(parent, layout, texts, PageType::FormOf(texts.language), std::move(logic));
}

template <class PageType>
std::shared_ptr<IDevManager> CreateManager(const Model& model, const cfg::TextTable& texts) {
    using Meter = typename PageType::Device;
    static const cfg::PageRow<Meter> pages[] = {{0, model.caption, CreatePage<PageType>}};
    return std::make_shared<cfg::CPluginManager<Meter>>(pages, texts, texts);
}

template <class PageType>
cfg::PluginTables TablesOf(const Model& model) {
    cfg::PluginTables tables{std::string(model.code), {}};
    tables.pages.push_back({0, model.caption, cfg::ControlsOf<PageType>(PageType::RowsOf()), {model.imageBytes}});
    return tables;
}

}  // namespace meter

// The ZM44744 manager: its one page over the device logic.
#include "bound_page.h"
#include "input_page.h"
#include "plugin_manager.h"
#include "zm44744_plugin.h"
#include "zm44744_texts.h"

namespace zm44744 {
namespace {

// The layout is computed before the logic is moved into the page; after the move the pointer is
// empty and Rows() could not be called.
CCfgDlg* CreateInputPage(QWidget* parent, Device& device, const cfg::TextTable& texts) {
    auto logic = std::make_unique<InputPage>(device);
    const auto layout = cfg::LayoutOf<InputPage>(logic->Rows());
    return new cfg::CBoundPage(parent, layout, texts, InputPage::FormOf(), std::move(logic));
}

constexpr cfg::PageRow<Device> kPages[] = {{0, text::kCaption, CreateInputPage}};

}  // namespace

std::shared_ptr<IDevManager> CreateManager(const cfg::TextTable& texts) {
    return std::make_shared<cfg::CPluginManager<Device>>(kPages, texts, texts);
}

// Repeats the page number and caption of kPages by hand, so a change to one has to be made in
// both.
cfg::PluginTables Tables() {
    cfg::PluginTables tables{"ZM44744", {}};
    tables.pages.push_back({0, text::kCaption, cfg::ControlsOf<InputPage>(InputPage::RowsOf()), {kImageBytes}});
    return tables;
}

}  // namespace zm44744

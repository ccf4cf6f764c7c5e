// The H84C74x manager: its one page over the device logic.
#include "bound_page.h"
#include "gas_page.h"
#include "h84c74x_plugin.h"
#include "h84c74x_texts.h"
#include "plugin_manager.h"

namespace h84c74x {
namespace {

CCfgDlg* CreateGasPage(QWidget* parent, Device& device, const cfg::TextTable& texts) {
    auto logic = std::make_unique<GasPage>(device);
    // The layout is taken while logic still owns the page. Inside the call below, the move could
    // empty the pointer before another argument used it.
    const auto layout = cfg::LayoutOf<GasPage>(logic->Rows());
    return new cfg::CBoundPage(parent, layout, texts, GasPage::FormOf(), std::move(logic));
}

constexpr cfg::PageRow<Device> kPages[] = {{0, text::kCaption, CreateGasPage}};

}  // namespace

std::shared_ptr<IDevManager> CreateManager(const cfg::TextTable& texts) {
    return std::make_shared<cfg::CPluginManager<Device>>(kPages, texts, texts);
}

// Describes the page without a Device: the rows come from the static RowsOf, and the one block
// size listed is the whole 168-byte image.
cfg::PluginTables Tables() {
    cfg::PluginTables tables{"H84C74x", {}};
    tables.pages.push_back({0, text::kCaption, cfg::ControlsOf<GasPage>(GasPage::RowsOf()), {kImageBytes}});
    return tables;
}

}  // namespace h84c74x

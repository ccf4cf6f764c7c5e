// The W54N74x manager: its one page over the device logic.
#include "bound_page.h"
#include "flow_page.h"
#include "plugin_manager.h"
#include "w54n74x_plugin.h"
#include "w54n74x_texts.h"

namespace w54n74x {
namespace {

// The layout is taken from the page logic's rows before the logic is moved into the dialog; after
// the std::move, logic is empty, so Rows() must not be called on it any later.
CCfgDlg* CreateFlowPage(QWidget* parent, Device& device, const cfg::TextTable& texts) {
    auto logic = std::make_unique<FlowPage>(device);
    const auto layout = cfg::LayoutOf<FlowPage>(logic->Rows());
    return new cfg::CBoundPage(parent, layout, texts, FlowPage::FormOf(), std::move(logic));
}

constexpr cfg::PageRow<Device> kPages[] = {{0, text::kCaptionFlow, CreateFlowPage}};

}  // namespace

std::shared_ptr<IDevManager> CreateManager(const cfg::TextTable& texts) {
    return std::make_shared<cfg::CPluginManager<Device>>(kPages, texts, texts);
}

cfg::PluginTables Tables() {
    cfg::PluginTables tables{"W54N74x", {}};
    // The image size recorded here is kImageBytes, 2 * 76 = 152.
    tables.pages.push_back({0, text::kCaptionFlow, cfg::ControlsOf<FlowPage>(FlowPage::RowsOf()), {kImageBytes}});
    return tables;
}

}  // namespace w54n74x

// The T7BS and T9BS page kinds beside the engine's: the input page with the
// factor where the record has one, and the T7BS about page.
#include "input_factor.h"
#include "page_tables.h"
#include "page_widgets.h"
#include "pages.h"
#include "t7bs_t9bs_models.h"

namespace t7bs_t9bs {
namespace {

CCfgDlg* CreateInputPage(QWidget* parent, tseries::Device& device, const cfg::TextTable& texts) {
    return tseries::PageWidget(parent, std::make_unique<tseries::InputPage>(device, FactorRows(*device.model().layout)),
                               texts);
}

std::vector<cfg::PageTables> InputTables(const tseries::Model& model) {
    std::vector<cfg::PageTables> pages = tseries::InputPageTables(model);
    for (auto& control : cfg::ControlsOf<tseries::InputPage>(FactorRows(*model.layout)))
        pages.front().controls.push_back(std::move(control));
    return pages;
}

constexpr tseries::PageKindRow kPageKinds[] = {
    {tseries::kInputPage, CreateInputPage, InputTables},
    {kAboutPage, tseries::CreatePage<AboutPage>, AboutTables},
};

}  // namespace

tseries::PageKinds PageKinds() { return kPageKinds; }

}  // namespace t7bs_t9bs

// The T7BS and T9BS pages a model has, as the table check over every plug-in
// sees them.
#include "input_factor.h"
#include "layout.h"
#include "page_tables.h"
#include "pages.h"
#include "t7bs_t9bs_models.h"
#include "tseries_text_ids.h"

namespace t7bs_t9bs {

cfg::PluginTables Describe(const tseries::Model& model) {
    const tseries::PageLayout& layout = *model.layout;
    cfg::PluginTables tables{model.code, {}};
    for (const int kind : model.pages) {
        if (kind == kAboutPage) {
            tables.pages.push_back({kind,
                                    tseries::text::CaptionId(kind),
                                    cfg::ControlsOf<AboutPage>(AboutPage::RowsOf()),
                                    {kDeviceInfoBytes}});
            continue;
        }
        cfg::PageTables page = tseries::SharedPageTables(static_cast<tseries::PageKind>(kind), layout);
        if (kind == tseries::kInputPage) {
            for (auto& control : cfg::ControlsOf<tseries::InputPage>(FactorRows(layout)))
                page.controls.push_back(std::move(control));
        }
        tables.pages.push_back(std::move(page));
    }
    return tables;
}

}  // namespace t7bs_t9bs

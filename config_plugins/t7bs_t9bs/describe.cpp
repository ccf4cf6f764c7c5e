// The T7BS and T9BS pages a model has, as the table check over every plug-in
// sees them: the shared ones (the input page with the factor where the record
// has one) and the T7BS about page.
#include <algorithm>

#include "input_factor.h"
#include "layout.h"
#include "page_tables.h"
#include "pages.h"
#include "t7bs_t9bs_models.h"
#include "tseries_text_ids.h"

namespace t7bs_t9bs {

cfg::PluginTables Describe(const tseries::Model& model) {
    cfg::PluginTables tables = tseries::SharedPluginTables(model);
    for (cfg::PageTables& page : tables.pages) {
        if (page.kind != tseries::kInputPage) continue;
        for (auto& control : cfg::ControlsOf<tseries::InputPage>(FactorRows(*model.layout)))
            page.controls.push_back(std::move(control));
    }
    if (std::find(model.pages.begin(), model.pages.end(), kAboutPage) != model.pages.end())
        tables.pages.push_back({kAboutPage,
                                tseries::text::CaptionId(kAboutPage),
                                cfg::ControlsOf<AboutPage>(AboutPage::RowsOf()),
                                {kDeviceInfoBytes}});
    return tables;
}

}  // namespace t7bs_t9bs

// The T3BS pages a model has, as the table check over every plug-in sees them.
#include "layout.h"
#include "page_tables.h"
#include "pages.h"
#include "t3bs_models.h"
#include "tseries_text_ids.h"

namespace t3bs {

cfg::PluginTables Describe(const tseries::Model& model) {
    cfg::PluginTables tables = tseries::SharedPluginTables(model);
    tables.pages.push_back({kDescriptionPage,
                            tseries::text::CaptionId(kDescriptionPage),
                            cfg::ControlsOf<DescriptionPage>(DescriptionPage::RowsOf()),
                            {kDescriptionTexts * kDescriptionTextBytes}});
    return tables;
}

}  // namespace t3bs

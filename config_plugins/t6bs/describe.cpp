// The T6BS pages a model has, as the table check over every plug-in sees them.
#include "layout.h"
#include "page_tables.h"
#include "pages.h"
#include "t6bs_models.h"
#include "tseries_text_ids.h"

namespace t6bs {
namespace {

cfg::PluginTables Describe(const tseries::Model& model) {
    cfg::PluginTables tables = tseries::SharedPluginTables(model);
    tables.pages.push_back({kFlowPage,
                            tseries::text::CaptionId(kFlowPage),
                            cfg::ControlsOf<FlowPage>(FlowPage::RowsOf(*model.layout)),
                            {kFlowBytes}});
    return tables;
}

}  // namespace

cfg::PluginTables Tables776() { return Describe(kT6BS776); }
cfg::PluginTables Tables770() { return Describe(kT6BS770); }
cfg::PluginTables Tables778() { return Describe(kT6BS778); }
cfg::PluginTables Tables772() { return Describe(kT6BS772); }
cfg::PluginTables Tables779() { return Describe(kT6BS779); }

}  // namespace t6bs

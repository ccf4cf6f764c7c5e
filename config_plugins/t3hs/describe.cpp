// The pages a T3HS or T9HS model has, as the table check over every plug-in
// sees them.
#include "flow_tables.h"
#include "page_tables.h"
#include "t3hs_models.h"
#include "tseries_text_ids.h"

namespace t3hs {

// The system and report pages come from this plug-in's own rows, the six shared pages from
// SharedPageTables and the flow pages from FlowTables, all for the same layout.
cfg::PluginTables Describe(const tseries::Model& model) {
    const tseries::PageLayout& layout = *model.layout;
    cfg::PluginTables tables{model.code, {}};
    // The system page covers two blocks, so its entry lists two sizes, the system block's and then
    // the record block's.
    tables.pages.push_back({tseries::kSystemPage,
                            tseries::text::CaptionId(tseries::kSystemPage),
                            cfg::ControlsOf<SystemPage>(SystemPage::RowsOf(layout)),
                            {layout.system.block.bytes, layout.record.block.bytes}});
    for (const tseries::PageKind kind : {tseries::kInputPage, tseries::kOutputPage, tseries::kAlarmPage,
                                         tseries::kDisplayPage, tseries::kPrintPage, tseries::kCommPage})
        tables.pages.push_back(tseries::SharedPageTables(kind, layout));
    tables.pages.push_back({kReportPage,
                            tseries::text::CaptionId(kReportPage),
                            cfg::ControlsOf<ReportPage>(ReportPage::RowsOf()),
                            {layout.report.block.bytes}});
    // Entries are moved out of the list FlowTables hands back, so that list is of no use after the
    // loop.
    for (cfg::PageTables& flow : FlowTables(layout)) tables.pages.push_back(std::move(flow));
    return tables;
}

}  // namespace t3hs

// The T3HS and T9HS page kinds beside the engine's: the system page, which
// edits the record block too, the flow page (with its device dialogs) and
// the shift report page.
#include "flow_page_widget.h"
#include "flow_tables.h"
#include "page_tables.h"
#include "page_widgets.h"
#include "pages.h"
#include "t3hs_models.h"

namespace t3hs {
namespace {

std::vector<cfg::PageTables> SystemTables(const tseries::Model& model) {
    const tseries::PageLayout& layout = *model.layout;
    return {tseries::PageTablesOf<SystemPage>(tseries::kSystemPage, SystemPage::RowsOf(layout),
                                              {layout.system.block.bytes, layout.record.block.bytes})};
}

std::vector<cfg::PageTables> FlowPageTables(const tseries::Model& model) { return FlowTables(*model.layout); }

std::vector<cfg::PageTables> ReportTables(const tseries::Model& model) {
    return {tseries::PageTablesOf<ReportPage>(kReportPage, ReportPage::RowsOf(), {model.layout->report.block.bytes})};
}

constexpr tseries::PageKindRow kPageKinds[] = {
    {tseries::kSystemPage, tseries::CreatePage<SystemPage>, SystemTables},
    {kFlowPage, CreateFlowPage, FlowPageTables},
    {kReportPage, tseries::CreatePage<ReportPage>, ReportTables},
};

}  // namespace

tseries::PageKinds PageKinds() { return kPageKinds; }

}  // namespace t3hs

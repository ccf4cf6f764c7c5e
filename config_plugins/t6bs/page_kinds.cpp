// The page only the T6BS models have; their shared pages are the engine's.
#include "layout.h"
#include "page_tables.h"
#include "page_widgets.h"
#include "pages.h"
#include "t6bs_models.h"

namespace t6bs {
namespace {

std::vector<cfg::PageTables> FlowTables(const tseries::Model& model) {
    return {tseries::PageTablesOf<FlowPage>(kFlowPage, FlowPage::RowsOf(*model.layout), {kFlowBytes})};
}

constexpr tseries::PageKindRow kPageKinds[] = {
    {kFlowPage, tseries::CreatePage<FlowPage>, FlowTables},
};

}  // namespace

tseries::PageKinds PageKinds() { return kPageKinds; }

}  // namespace t6bs

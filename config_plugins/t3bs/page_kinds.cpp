// The page only the T3BS models have; their shared pages are the engine's.
#include "layout.h"
#include "page_tables.h"
#include "page_widgets.h"
#include "pages.h"
#include "t3bs_models.h"

namespace t3bs {
namespace {

std::vector<cfg::PageTables> DescriptionTables(const tseries::Model&) {
    return {tseries::PageTablesOf<DescriptionPage>(kDescriptionPage, DescriptionPage::RowsOf(),
                                                   {kDescriptionTexts * kDescriptionTextBytes})};
}

constexpr tseries::PageKindRow kPageKinds[] = {
    {kDescriptionPage, tseries::CreatePage<DescriptionPage>, DescriptionTables},
};

}  // namespace

tseries::PageKinds PageKinds() { return kPageKinds; }

}  // namespace t3bs

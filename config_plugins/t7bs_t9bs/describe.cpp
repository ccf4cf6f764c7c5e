// The about page as the table check over every plug-in sees it: its rows over
// the device-information block.
#include "layout.h"
#include "page_tables.h"
#include "pages.h"
#include "t7bs_t9bs_models.h"

namespace t7bs_t9bs {

std::vector<cfg::PageTables> AboutTables(const tseries::Model&) {
    return {tseries::PageTablesOf<AboutPage>(kAboutPage, AboutPage::RowsOf(), {kDeviceInfoBytes})};
}

}  // namespace t7bs_t9bs

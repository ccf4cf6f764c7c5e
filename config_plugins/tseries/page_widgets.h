#pragma once
// The T-series pages as Qt widgets over their logic, for a family's page
// table: any page of the family code's shape, and the input page, which shows
// its calibration dialog over itself; and the rows of the page kinds.
#include <memory>

#include "bound_page.h"
#include "control.h"
#include "page_kinds.h"
#include "page_tables.h"
#include "tseries_device.h"

namespace tseries {

template <class Page>
CCfgDlg* PageWidget(QWidget* parent, std::unique_ptr<Page> logic, const cfg::TextTable& texts) {
    const auto layout = cfg::LayoutOf<Page>(logic->Rows());
    const numedit::NumEditForm form = logic->Form();
    return new cfg::CBoundPage(parent, layout, texts, form, std::move(logic));
}

template <class Page>
CCfgDlg* CreatePage(QWidget* parent, Device& device, const cfg::TextTable& texts) {
    return PageWidget(parent, std::make_unique<Page>(device), texts);
}

CCfgDlg* CreateInputPage(QWidget* parent, Device& device, const cfg::TextTable& texts);

// The row of a page kind: the page the user sees and what the table check
// sees of it, both of one class.
template <class Page, int kind, auto create = CreatePage<Page>>
constexpr PageKindRow KindRow() {
    return {kind, create, TablesOf<Page, kind>};
}

}  // namespace tseries

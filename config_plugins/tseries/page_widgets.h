#pragma once
// The T-series pages as Qt widgets over their logic, for a family's page
// table: any page of the family code's shape, and the input page, which shows
// its calibration dialog over itself.
#include <memory>

#include "bound_page.h"
#include "control.h"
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

}  // namespace tseries

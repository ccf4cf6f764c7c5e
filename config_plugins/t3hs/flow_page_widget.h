#pragma once
// The T3HS flow page as a Qt widget over its logic, for the family's page
// table: "Setting" shows the loop's device dialog over the page, and a change
// of medium asks before it rewrites the device's settings.
#include "cfg_dlg.h"
#include "text_table.h"
#include "tseries_device.h"

namespace t3hs {

CCfgDlg* CreateFlowPage(QWidget* parent, tseries::Device& device, const cfg::TextTable& texts);

}  // namespace t3hs

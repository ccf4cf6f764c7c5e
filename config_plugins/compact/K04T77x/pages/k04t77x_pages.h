#pragma once
// The K04T77x pages as Qt widgets over their logic, created hidden under the
// host's window. The image and the texts must outlive the pages.
#include "cfg_dlg.h"
#include "k04t77x_image.h"
#include "text_table.h"

namespace k04t77x {

CCfgDlg* CreateInputPage(QWidget* parent, K04T77xImage& image, const cfg::TextTable& texts);
CCfgDlg* CreateRecordPage(QWidget* parent, K04T77xImage& image, const cfg::TextTable& texts);

}  // namespace k04t77x

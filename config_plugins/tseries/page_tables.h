#pragma once
// The shared pages as the table check over every plug-in sees them: a page's
// rows at the places of a model's layout, with the bytes of each record its
// fields lie in. A family that hands a page rows of its own appends their
// ControlsOf to the page's controls.
#include "page_layout.h"
#include "shared_pages.h"
#include "table_check.h"

namespace tseries {

// The page of that kind (kCalibrationDialog: the input page's dialog).
cfg::PageTables SharedPageTables(PageKind kind, const PageLayout& layout);

// A model's tables with the shared pages of its family's page table (and the
// calibration dialog where it has one); a family appends its own pages.
cfg::PluginTables SharedPluginTables(const Model& model);

}  // namespace tseries

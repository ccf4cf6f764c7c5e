#pragma once
// The shared pages as the table check over every plug-in sees them: a page's
// rows at the places of a model's layout, with the bytes of each record its
// fields lie in. The page kinds' rows (page_kinds.h) name these; a family
// that hands a page rows of its own appends their ControlsOf to the page's
// controls.
#include <span>
#include <utility>
#include <vector>

#include "page_layout.h"
#include "shared_pages.h"
#include "table_check.h"
#include "tseries_text_ids.h"

namespace tseries {

// A page's rows under its kind's caption.
template <class Page>
cfg::PageTables PageTablesOf(int kind, std::span<const cfg::Control<Page>> rows, std::vector<std::size_t> records) {
    return {kind, text::CaptionId(kind), cfg::ControlsOf<Page>(rows), std::move(records)};
}

// The page of that kind (kCalibrationDialog: the input page's dialog).
cfg::PageTables SharedPageTables(PageKind kind, const PageLayout& layout);

// A shared page at a model's layout.
template <PageKind kind>
std::vector<cfg::PageTables> SharedTablesOf(const Model& model) {
    return {SharedPageTables(kind, *model.layout)};
}

// The input page, then its calibration dialog where the model has one.
std::vector<cfg::PageTables> InputPageTables(const Model& model);

}  // namespace tseries

#pragma once
// The pages as the table check over every plug-in sees them: a page's rows at
// the places of a model's layout, with the bytes of each record its fields lie
// in, both stated by the page class itself (RowsOf and RecordBytes). A page
// kind's row (page_widgets.h, KindRow) names the class once, for the page the
// user sees and for what the check sees of it; a family that hands a page
// rows of its own appends their ControlsOf to the page's controls.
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

// A page's tables at a layout, then those of the dialogs it opens.
template <class Page, int kind>
std::vector<cfg::PageTables> PageTablesAt(const PageLayout& layout) {
    std::vector<cfg::PageTables> pages{PageTablesOf<Page>(kind, Page::RowsOf(layout), Page::RecordBytes(layout))};
    if constexpr (requires { Page::DialogTables(layout); })
        for (cfg::PageTables& dialog : Page::DialogTables(layout)) pages.push_back(std::move(dialog));
    return pages;
}

// A page at a model's layout.
template <class Page, int kind>
std::vector<cfg::PageTables> TablesOf(const Model& model) {
    return PageTablesAt<Page, kind>(*model.layout);
}

// The input page, then its calibration dialog where the model has one.
std::vector<cfg::PageTables> InputPageTables(const Model& model);

}  // namespace tseries

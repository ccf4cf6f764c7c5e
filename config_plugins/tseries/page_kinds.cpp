// The shared page kinds, and a model's pages read through its family's rows.
#include "page_kinds.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "page_widgets.h"
#include "shared_pages.h"

namespace tseries {
namespace {

// The fallback rows, consulted only for kinds the family does not register. The input page names
// its own creator function; the others use KindRow's default.
constexpr PageKindRow kSharedKinds[] = {
    KindRow<SystemPage, kSystemPage>(),
    KindRow<DisplayPage, kDisplayPage>(),
    KindRow<InputPage, kInputPage, CreateInputPage>(),
    KindRow<OutputPage, kOutputPage>(),
    KindRow<RecordPage, kRecordPage>(),
    KindRow<AlarmPage, kAlarmPage>(),
    KindRow<ReportPage, kReportPage>(),
    KindRow<PrintPage, kPrintPage>(),
    KindRow<CommPage, kCommPage>(),
};

// The first match wins, and the result points into the given rows, so those must outlive every use
// of it.
const PageKindRow* Find(PageKinds rows, int kind) {
    const auto row = std::find_if(rows.begin(), rows.end(), [kind](const PageKindRow& r) { return r.kind == kind; });
    return row == rows.end() ? nullptr : &*row;
}

}  // namespace

std::vector<const PageKindRow*> RowsOf(const Model& model, PageKinds family) {
    std::vector<const PageKindRow*> rows;
    for (const int kind : model.pages) {
        // The family is asked first, which lets its row replace the shared one of the same kind. A
        // family row for kRecordPage, say, hides the engine's, while its other kinds still come
        // from kSharedKinds.
        const PageKindRow* row = Find(family, kind);
        if (row == nullptr) row = Find(kSharedKinds, kind);
        // A null row would be dereferenced by CreateManager and Describe, so the list is refused
        // as a whole and every pointer returned is valid.
        if (row == nullptr)
            throw std::logic_error(std::string(model.code) + " lists page kind " + std::to_string(kind) +
                                   ", which neither its family nor the engine registers");
        rows.push_back(row);
    }
    return rows;
}

cfg::PluginTables Describe(const Model& model, PageKinds family) {
    cfg::PluginTables tables{model.code, {}};
    // One kind can yield several tables, its page's and those of its dialogs; they are appended in
    // page-list order. The vector tables() returns is a temporary that lives through the inner
    // loop, so its elements can be moved out.
    for (const PageKindRow* row : RowsOf(model, family))
        for (cfg::PageTables& page : row->tables(model)) tables.pages.push_back(std::move(page));
    return tables;
}

}  // namespace tseries

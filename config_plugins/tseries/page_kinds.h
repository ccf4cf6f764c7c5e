#pragma once
// Each page kind registered once: the page a plug-in shows for it and what
// the table check over every plug-in sees of it. The shared kinds are
// registered with the engine; a family registers the kinds only it has, and
// its own page for a shared kind it shows differently. The manager and the
// table check read a model's page list through these rows alone, so a kind
// the list names that nobody registered is refused instead of left out.
#include <span>
#include <vector>

#include "table_check.h"
#include "text_table.h"
#include "tseries_model.h"

class CCfgDlg;
class QWidget;

namespace tseries {

class Device;

struct PageKindRow {
    int kind;
    CCfgDlg* (*create)(QWidget* parent, Device& device, const cfg::TextTable& texts);
    // The page's tables at the model's places, then those of the dialogs it opens.
    std::vector<cfg::PageTables> (*tables)(const Model& model);
};

using PageKinds = std::span<const PageKindRow>;

// The row of each kind the model lists, in the list's order: the family's row
// for the kind, else the engine's. Throws std::logic_error naming the model
// and the kind when neither registers it.
std::vector<const PageKindRow*> RowsOf(const Model& model, PageKinds family);

// A model's tables as the table check over every plug-in sees them.
cfg::PluginTables Describe(const Model& model, PageKinds family);
template <const Model& model, PageKinds (*family)()>
cfg::PluginTables TablesOf() {
    return Describe(model, family());
}

}  // namespace tseries

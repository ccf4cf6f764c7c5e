// Output page (template 5006): per analog output its source channel and the
// adjustment k·x+b, each within the range the page states; one output at a
// time behind a selector, or every output on a row of its own.
#include <algorithm>
#include <utility>

#include "shared_pages.h"
#include "tseries_text_ids.h"

namespace tseries {
namespace {

using cfg::ControlKind;
using cfg::Show;
using cfg::Stored;
using Row = OutputPage::Row;
using text::LabelId;

constexpr int P = kOutputPage;

// Greys out k and b while the output shown is OFF; HasSource is asked without a record because
// Place then goes by the selector.
bool Source(const OutputPage& p) { return p.HasSource(); }
// A model with one output shows it without a selector.
bool SeveralOutputs(const OutputPage& p) { return p.Layout().output.records.count > 1; }

// The row number is a template argument, so each row gets a plain function of its own with the
// same signature as Source, with nothing to capture.
template <int r>
bool SourceOf(const OutputPage& p) {
    return p.HasSource(r);
}

// The form with one output at a time. The fields name no record of their own: Place sends them to
// the output chosen in 5150, so one set of controls serves every output.
const Row kRows[] = {
    {.id = 5150,
     .kind = ControlKind::Combo,
     .label = LabelId(P, 5150),
     .visible = SeveralOutputs,
     .select = [](OutputPage& p, int index) { return p.SelectOutput(index); },
     .choosesPlaceOf = 0},
    {.id = 5149,
     .kind = ControlKind::Combo,
     .label = LabelId(P, 5149),
     .row = 1,
     .field = {.show = Show::Option, .type = Stored::U8, .offset = 0},
     .options = [](const OutputPage& p) { return ChannelOptions(p.device(), false, "OFF"); }},
    {.id = 5049,
     .kind = ControlKind::NumEdit,
     .label = LabelId(P, 5049),
     .row = 2,
     .field = OutputAdjust(4),
     .enabled = Source},
    {.id = 5050,
     .kind = ControlKind::NumEdit,
     .label = LabelId(P, 5050),
     .row = 2,
     .column = 2,
     .field = OutputAdjust(6),
     .enabled = Source},
    {.id = 0, .kind = ControlKind::Label, .text = LabelId(P, 1), .row = 3, .column = 1},
};

// Every output on a row: its source, k and b, each row's record its output's.
struct RowIds {
    int source, k, b;
};
// The control ids of the form with all rows, one entry per output. Here 5150 is the k edit of the
// first output, while in kRows it is the selector, so code that addresses 5150 must know which
// form is shown.
constexpr RowIds kRowIds[] = {{5149, 5150, 5151}, {5059, 5060, 5061}, {5062, 5063, 5064}, {5065, 5066, 5067}};
// The table's length bounds the rows that can be built; a further row needs its ids here and its
// label text at 11 + r.
constexpr int kMostRows = static_cast<int>(std::size(kRowIds));

template <int r>
void AddRow(std::vector<Row>& rows) {
    // Grid row 0 holds the column headings, so output r sits on row r + 1.
    const int row = 1 + r;
    rows.push_back({.id = 0, .kind = ControlKind::Label, .text = LabelId(P, 11 + r), .row = row});
    rows.push_back({.id = kRowIds[r].source,
                    .kind = ControlKind::Combo,
                    .row = row,
                    .column = 1,
                    .field = {.show = Show::Option, .type = Stored::U8, .offset = 0, .record = r},
                    .options = [](const OutputPage& p) { return ChannelOptions(p.device(), false, "OFF"); }});
    // OutputAdjust gives a field of record 0, so both copies are pointed at record r; without that
    // every row would edit the first output.
    cfg::Field k = OutputAdjust(4), b = OutputAdjust(6);
    k.record = b.record = r;
    rows.push_back({.id = kRowIds[r].k,
                    .kind = ControlKind::NumEdit,
                    .row = row,
                    .column = 2,
                    .field = k,
                    .enabled = SourceOf<r>});
    rows.push_back({.id = kRowIds[r].b,
                    .kind = ControlKind::NumEdit,
                    .row = row,
                    .column = 3,
                    .field = b,
                    .enabled = SourceOf<r>});
}

// AddRow needs r at compile time while the output count is known only at run time, so the fold
// visits every possible r and adds just those below outputs. With 2 outputs, r = 0 and 1 fill rows
// 1 and 2, and the closing label lands on row 3.
template <int... r>
std::vector<Row> AllRows(int outputs, std::integer_sequence<int, r...>) {
    std::vector<Row> rows{
        {.id = 0, .kind = ControlKind::Label, .text = LabelId(P, 2), .column = 1},
        {.id = 0, .kind = ControlKind::Label, .text = LabelId(P, 3), .column = 2},
    };
    ((r < outputs ? AddRow<r>(rows) : void()), ...);
    rows.push_back({.id = 0, .kind = ControlKind::Label, .text = LabelId(P, 1), .row = 1 + outputs, .column = 1});
    return rows;
}

}  // namespace

std::vector<Row> OutputPage::RowsOf(const PageLayout& layout) {
    const OutputLayout& output = layout.output;
    // Outputs beyond the id table get no row.
    if (output.allRows)
        return AllRows(std::min(output.records.count, kMostRows), std::make_integer_sequence<int, kMostRows>());
    return {std::begin(kRows), std::end(kRows)};
}

OutputPage::OutputPage(Device& device, std::vector<Row> more)
    : BlockPage(RowsOf(*device.model().layout), std::move(more), device) {}

// One record, the output chosen; or on rows, record r is output r.
std::pair<std::size_t, std::size_t> OutputPage::Place(int record) const {
    // With all rows the field's record picks the output; otherwise record is ignored and output_
    // decides, so a new selection moves every field at once. The pair is the record's offset in
    // the image and its size.
    const OutputLayout& output = Layout().output;
    return {output.records.Of(output.allRows ? record : output_), output.records.bytes};
}

// Byte 0 is the source combo's stored index: OFF is item 0, so channel n is stored as n and any
// nonzero value means a source is set.
bool OutputPage::HasSource(int record) const { return Record(record)[0] != 0; }

cfg::Outcome OutputPage::SelectOutput(int index) {
    // An index outside the records, such as -1 for no selection, keeps the current output, so
    // Place never leaves the record table.
    if (index >= 0 && index < Layout().output.records.count) output_ = index;
    return {};
}

void OutputPage::Show(cfg::PageView& view) const {
    // This form has no selector, and 5150 is an edit here that must not receive items.
    if (Layout().output.allRows) return;
    auto& outputs = view[5150];
    // Items read from 1 while output_ counts from 0, so item "1" selects record 0.
    for (int n = 1; n <= Layout().output.records.count; ++n) outputs.items.push_back(std::to_string(n));
    outputs.selection = output_;
}

}  // namespace tseries

// Output page (template 5006): per analog output its source channel and the
// adjustment k·x+b, each within the range the page states.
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

bool Source(const OutputPage& p) { return p.HasSource(); }
// A model with one output shows it without a selector.
bool SeveralOutputs(const OutputPage& p) { return p.Layout().output.records.count > 1; }

// The range the page prints beside k and b is the one the instrument takes.
constexpr cfg::Field Adjust(std::size_t offset) {
    return {
        .show = Show::Number, .type = Stored::S16, .offset = offset, .decimals = 2, .minimum = -99.0, .maximum = 300.0};
}

const Row kRows[] = {
    {.id = 5150,
     .kind = ControlKind::Combo,
     .label = LabelId(P, 5150),
     .visible = SeveralOutputs,
     .select = [](OutputPage& p, int index) { return p.SelectOutput(index); }},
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
     .field = Adjust(4),
     .enabled = Source},
    {.id = 5050,
     .kind = ControlKind::NumEdit,
     .label = LabelId(P, 5050),
     .row = 2,
     .column = 2,
     .field = Adjust(6),
     .enabled = Source},
    {.id = 0, .kind = ControlKind::Label, .text = LabelId(P, 1), .row = 3, .column = 1},
};

}  // namespace

std::vector<Row> OutputPage::RowsOf(const PageLayout&) { return {std::begin(kRows), std::end(kRows)}; }

OutputPage::OutputPage(Device& device, std::vector<Row> more)
    : BlockPage(RowsOf(*device.model().layout), std::move(more), device) {}

std::pair<std::size_t, std::size_t> OutputPage::Place(int) const {
    const Records& outputs = Layout().output.records;
    return {outputs.Of(output_), outputs.bytes};
}

bool OutputPage::HasSource() const { return Record(0)[0] != 0; }

cfg::Outcome OutputPage::SelectOutput(int index) {
    if (index >= 0 && index < Layout().output.records.count) output_ = index;
    return {};
}

void OutputPage::Show(cfg::PageView& view) const {
    auto& outputs = view[5150];
    for (int n = 1; n <= Layout().output.records.count; ++n) outputs.items.push_back(std::to_string(n));
    outputs.selection = output_;
}

}  // namespace tseries

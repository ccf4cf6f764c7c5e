// System page (template 5000): alias, language, cold-junction adjustment and
// compensation of the system block.
#include "shared_pages.h"
#include "tseries_text_ids.h"

namespace tseries {
namespace {

using cfg::ControlKind;
using cfg::Show;
using cfg::Stored;
using Row = SystemPage::Row;
using text::LabelId;
using text::ListId;

constexpr int P = kSystemPage;

const Row kRows[] = {
    // The alias is cut at a whole code page 936 character, never half of one.
    {.id = 5093,
     .kind = ControlKind::Edit,
     .label = LabelId(P, 5093),
     .field = {.show = Show::Text, .type = Stored::Text, .offset = 0, .bytes = 16, .encoding = cfg::TextEncoding::Gbk}},
    {.id = 5002,
     .kind = ControlKind::Combo,
     .label = LabelId(P, 5002),
     .row = 1,
     .field = {.show = Show::Option, .type = Stored::U8, .offset = 18, .optionsId = ListId(P, 5002)}},
    {.id = 5001,
     .kind = ControlKind::NumEdit,
     .label = LabelId(P, 5001),
     .row = 2,
     .field = {.show = Show::Number, .type = Stored::S16, .offset = 16, .decimals = 1}},
    {.id = 5094,
     .kind = ControlKind::Combo,
     .label = LabelId(P, 5094),
     .row = 3,
     .field = {.show = Show::Option, .type = Stored::U8, .offset = 19, .optionsId = ListId(P, 5094)}},
};

}  // namespace

std::vector<Row> SystemPage::RowsOf(const PageLayout&) { return {std::begin(kRows), std::end(kRows)}; }

SystemPage::SystemPage(Device& device, std::vector<Row> more)
    : BlockPage(RowsOf(*device.model().layout), std::move(more), device) {}

std::pair<std::size_t, std::size_t> SystemPage::Place(int) const {
    return {Layout().system.block.at, Layout().system.block.bytes};
}

}  // namespace tseries

// Print page (template 5010): key-triggered and timed print with its interval;
// the full form also print blank and print type.
#include "shared_pages.h"
#include "tseries_text_ids.h"

namespace tseries {
namespace {

using cfg::ControlKind;
using cfg::Show;
using cfg::Stored;
using Row = PrintPage::Row;
using text::LabelId;
using text::ListId;

constexpr int P = kPrintPage;

// Lets the hour and minute be edited while timed print is on.
bool Timed(const PrintPage& p) { return p.TimedPrint(); }

// Offsets count from the block start that Place returns. The check at offset 1 is the byte
// TimedPrint reads, so the two must change together.
const Row kCommonRows[] = {
    {.id = 5118,
     .kind = ControlKind::Check,
     .text = LabelId(P, 5118),
     .field = {.show = Show::Check, .type = Stored::U8, .offset = 0}},
    {.id = 5120,
     .kind = ControlKind::Check,
     .text = LabelId(P, 5120),
     .row = 1,
     .field = {.show = Show::Check, .type = Stored::U8, .offset = 1}},
    {.id = 5122,
     .kind = ControlKind::Combo,
     .label = LabelId(P, 5122),
     .row = 2,
     .field = {.show = Show::Option, .type = Stored::U8, .offset = 4},
     .enabled = Timed,
     .options = [](const PrintPage&) { return TwoDigits(24); }},
    {.id = 5124,
     .kind = ControlKind::Combo,
     .label = LabelId(P, 5124),
     .row = 2,
     .column = 2,
     .field = {.show = Show::Option, .type = Stored::U8, .offset = 5},
     .enabled = Timed,
     .options = [](const PrintPage&) { return TwoDigits(60); }},
};

// These take rows 3 and 4, below the common rows 0 to 2, and bytes 6 and 7, the last of an 8-byte
// print block.
const Row kFullRows[] = {
    {.id = 5119,
     .kind = ControlKind::Check,
     .text = LabelId(P, 5119),
     .row = 3,
     .field = {.show = Show::Check, .type = Stored::U8, .offset = 6}},
    {.id = 5123,
     .kind = ControlKind::Combo,
     .label = LabelId(P, 5123),
     .row = 4,
     .field = {.show = Show::Option, .type = Stored::U8, .offset = 7, .optionsId = ListId(P, 5123)}},
};

}  // namespace

// Static, working from the layout alone, so that the table check can list the rows without a
// device or a page.
std::vector<Row> PrintPage::RowsOf(const PageLayout& layout) {
    std::vector<Row> rows(std::begin(kCommonRows), std::end(kCommonRows));
    if (layout.print.full) rows.insert(rows.end(), std::begin(kFullRows), std::end(kFullRows));
    return rows;
}

// The layout comes from the device argument because the base, and with it Layout(), does not exist
// yet while its arguments are evaluated.
PrintPage::PrintPage(Device& device, std::vector<Row> more)
    : BlockPage(RowsOf(*device.model().layout), std::move(more), device) {}

bool PrintPage::TimedPrint() const { return image().U8(Layout().print.block.at + 1) != 0; }

// All fields lie in the one block, so the record number is ignored.
std::pair<std::size_t, std::size_t> PrintPage::Place(int) const {
    return {Layout().print.block.at, Layout().print.block.bytes};
}

}  // namespace tseries

// Print page (template 5010): key-triggered and timed print with its interval;
// the full form (T6BS776) also print blank and print type.
#include <cstdio>

#include "layout.h"
#include "pages.h"

namespace t6bs {
namespace {

using cfg::ControlKind;
using cfg::Show;
using cfg::Stored;
using Row = cfg::Control<PrintPage>;

constexpr int P = kPrintPage;

bool Timed(const PrintPage& p) { return p.TimedPrint(); }

// The offsets count from the start of the print block that Place() returns. The two time choices
// at 4 and 5 are enabled by the byte at 1, which the second check box writes.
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

// These rows use the last two bytes of the 8-byte block and continue below the common rows, which
// end at row 2.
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

bool FullForm(const tseries::Model& model) { return (model.variants & kFullPrintPage) != 0; }

}  // namespace

// Static, so the constructor can call it while the base class is not yet built.
std::vector<Row> PrintPage::RowsOf(bool full) {
    std::vector<Row> rows(std::begin(kCommonRows), std::end(kCommonRows));
    if (full) rows.insert(rows.end(), std::begin(kFullRows), std::end(kFullRows));
    return rows;
}

// FullForm takes the model from the device argument, since nothing of the page itself may be used
// before BlockPage is constructed.
PrintPage::PrintPage(tseries::Device& device) : BlockPage(RowsOf(FullForm(device.model())), device) {}

// Reads the image byte behind check box 5120, so the hour and minute follow the stored state. Any
// value other than zero counts as on.
bool PrintPage::TimedPrint() const { return image().U8(kPrintAt + 1) != 0; }

// The argument is ignored because the page has a single block. A new row must keep its offset
// below 8 or enlarge this size.
std::pair<std::size_t, std::size_t> PrintPage::Place(int) const { return {kPrintAt, 8}; }

}  // namespace t6bs

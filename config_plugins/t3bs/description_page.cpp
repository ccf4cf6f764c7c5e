// Description page (template 5012): the description block's 50 texts of 32
// bytes in the instrument's code page, as far as the model keeps them: the
// new generation keeps a terminator in each field, the old generation fills
// all 32 bytes.
#include <algorithm>

#include "layout.h"
#include "pages.h"
#include "tseries_text_ids.h"

namespace t3bs {
namespace {

using cfg::ControlKind;
using Row = cfg::Control<DescriptionPage>;
using tseries::text::LabelId;

constexpr int P = kDescriptionPage;
constexpr int kLastPage = 5147, kNextPage = 5044;
// Runs parallel to kTextIds: entry r of each belongs to row r. The ids have gaps, as from 5129 to
// 5132, so they are listed, not computed.
constexpr int kLabelIds[DescriptionPage::kRows] = {5125, 5127, 5129, 5132, 5137, 5141, 5143, 5145};
constexpr int kTextIds[DescriptionPage::kRows] = {5126, 5128, 5130, 5135, 5139, 5142, 5144, 5146};

// The row is a template argument, so each row gets its own function that takes only the page.
template <int r>
bool Shown(const DescriptionPage& p) {
    return p.RowShown(r);
}

template <int r>
cfg::Outcome SetText(DescriptionPage& p, std::string_view text) {
    return p.SetText(r, text);
}

// The comma fold runs from left to right, giving label then edit for row 0, then row 1, and so on.
template <int... r>
void AddRows(std::vector<Row>& rows, std::integer_sequence<int, r...>) {
    ((rows.push_back({.id = kLabelIds[r], .kind = ControlKind::Label, .row = r, .visible = Shown<r>}),
      rows.push_back({.id = kTextIds[r],
                      .kind = ControlKind::Edit,
                      .row = r,
                      .column = 1,
                      .visible = Shown<r>,
                      .edit = SetText<r>})),
     ...);
}

}  // namespace

// Needs no device, which lets Describe list the controls without opening a page.
std::vector<Row> DescriptionPage::RowsOf() {
    std::vector<Row> rows;
    AddRows(rows, std::make_integer_sequence<int, kRows>());
    rows.push_back({.id = kLastPage,
                    .kind = ControlKind::Button,
                    .text = LabelId(P, kLastPage),
                    .row = kRows,
                    .column = 1,
                    .enabled = [](const DescriptionPage& p) { return p.Screen() > 0; },
                    .press = [](DescriptionPage& p) { return p.Turn(-1); }});
    rows.push_back({.id = kNextPage,
                    .kind = ControlKind::Button,
                    .text = LabelId(P, kNextPage),
                    .row = kRows,
                    .column = 2,
                    .enabled = [](const DescriptionPage& p) { return p.Screen() < kScreens - 1; },
                    .press = [](DescriptionPage& p) { return p.Turn(1); }});
    return rows;
}

DescriptionPage::DescriptionPage(tseries::Device& device) : BlockPage(RowsOf(), {}, device) {}

// Covers the whole block whichever screen is showing: 50 texts of 32 bytes make 1600 bytes.
std::pair<std::size_t, std::size_t> DescriptionPage::Place(int) const {
    const tseries::Records& texts = Layout().description.texts;
    return {texts.at, texts.bytes * static_cast<std::size_t>(texts.count)};
}

std::size_t DescriptionPage::TextAt(int text) const { return Layout().description.texts.Of(text); }

cfg::Outcome DescriptionPage::Turn(int step) {
    // The clamp holds the page at its first and last screen even if a turn arrives there.
    screen_ = std::clamp(screen_ + step, 0, kScreens - 1);
    return {};
}

// The last screen shows the last two texts only: its other rows would lie
// past the block, some of them past the image.
bool DescriptionPage::RowShown(int row) const { return kRows * screen_ + row < kDescriptionTexts; }

cfg::Outcome DescriptionPage::SetText(int row, std::string_view text) {
    // Checked before any address is formed, since a write for a row past the last text would land
    // outside the block.
    if (!RowShown(row)) return {};
    // Row 3 of screen 2 is text 8 * 2 + 3 = 19, counted from 0. The field width is fixed, while
    // the limit comes from the model's layout and decides whether room for a terminator remains.
    image().SetText(TextAt(kRows * screen_ + row), kDescriptionTextBytes, Layout().description.limit, text);
    return {};
}

void DescriptionPage::Show(cfg::PageView& view) const {
    for (int r = 0; r < kRows; ++r) {
        const int text = kRows * screen_ + r;
        // Hidden rows are skipped so that nothing past the block is read.
        if (!RowShown(r)) continue;
        // Numbers shown to the user start at 1: screen 6, row 1 is text 49 and reads "50".
        view[kLabelIds[r]].text = std::to_string(text + 1);
        view[kTextIds[r]].text = image().Text(TextAt(text), kDescriptionTextBytes);
    }
}

}  // namespace t3bs

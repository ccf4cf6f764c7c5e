#pragma once
// The shifts of the T-series accumulation reports as their pages show them,
// written once for every family: up to five rows of tag, start hour and
// minute and the next shift's start ("To"), at the places a family's report
// block keeps them. The starts are shown as stored and a start is taken only
// when the shifts stay in the order of the day (shift_order.h): a schedule
// that runs past midnight is never rewritten by showing it, and an edit never
// moves another shift's start.
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "page_controls.h"
#include "shared_pages.h"
#include "tseries_image.h"
#include "tseries_text_ids.h"

namespace tseries {

inline constexpr int kFewestShifts = 2, kMostShifts = 5;

// Where a report block keeps its shifts, from the block's start.
struct ShiftPlace {
    std::size_t count;     // u8: the number of shifts
    std::size_t starts;    // hour and minute of shift s at starts + 2s
    std::size_t tags;      // tag of shift s at tags + tagBytes * s
    std::size_t tagBytes;  // with its ending zero
};

// The seven controls of a shift row.
struct ShiftRowIds {
    int number, tag, hour, colon, minute, arrow, to;
};
using ShiftRows = std::span<const ShiftRowIds, kMostShifts>;

// The shifts of the report block at `block` of the image.
class ReportShifts {
public:
    ReportShifts(Image& image, std::size_t block, ShiftPlace place) : image_(image), block_(block), place_(place) {}

    // The rows shown: the stored count held to 2 .. 5. A count outside shows
    // no selection and the rows of the nearest one, and is never written back
    // unasked.
    int Count() const;
    // A stored start that is no time of day is none.
    std::optional<int> Start(int shift) const;
    // Sets the hour or the minute (the other -1) of a shift's start; refused
    // with the report page's message when the shifts would leave the order of
    // the day. Half a start is taken alone while the other half is no time yet.
    cfg::Outcome SetStart(int shift, int hour, int minute, const cfg::TextTable& texts);
    // Takes a tag typed into the tag edit `id` of a row in use; false when
    // `id` is no tag edit of the rows.
    bool EditTag(int id, std::string_view text, ShiftRows ids);
    // The tags and the "To" texts of the rows.
    void Show(cfg::PageView& view, ShiftRows ids) const;

private:
    std::size_t StartAt(int shift) const { return block_ + place_.starts + 2 * static_cast<std::size_t>(shift); }
    std::size_t TagAt(int shift) const {
        return block_ + place_.tags + place_.tagBytes * static_cast<std::size_t>(shift);
    }

    Image& image_;
    std::size_t block_;
    ShiftPlace place_;
};

// "2" .. "5", each storing its number.
cfg::Options ShiftCountOptions();

namespace shift_rows {

template <class Page, int i>
bool InUse(const Page& p) {
    return i < p.ShiftCount();
}

template <class Page, int i>
void Add(std::vector<cfg::Control<Page>>& rows, const ShiftRowIds& ids, std::size_t start, int row) {
    constexpr int P = kReportPage;
    const auto label = [&](int id, int text, int column) {
        return cfg::Control<Page>{.id = id,
                                  .kind = cfg::ControlKind::Label,
                                  .text = text,
                                  .row = row,
                                  .column = column,
                                  .visible = InUse<Page, i>};
    };
    rows.push_back(label(ids.number, text::LabelId(P, 11 + i), 0));
    rows.push_back({.id = ids.tag, .kind = cfg::ControlKind::Edit, .row = row, .column = 1, .visible = InUse<Page, i>});
    rows.push_back({.id = ids.hour,
                    .kind = cfg::ControlKind::Combo,
                    .row = row,
                    .column = 2,
                    .field = SelectionByte(start),
                    .visible = InUse<Page, i>,
                    .options = [](const Page&) { return TwoDigits(24); },
                    .select = [](Page& p, int hour) { return p.SetStart(i, hour, -1); }});
    rows.push_back(label(ids.colon, text::LabelId(P, 4), 3));
    rows.push_back({.id = ids.minute,
                    .kind = cfg::ControlKind::Combo,
                    .row = row,
                    .column = 4,
                    .field = SelectionByte(start + 1),
                    .visible = InUse<Page, i>,
                    .options = [](const Page&) { return TwoDigits(60); },
                    .select = [](Page& p, int minute) { return p.SetStart(i, -1, minute); }});
    rows.push_back(label(ids.arrow, text::LabelId(P, 5), 5));
    rows.push_back({.id = ids.to,
                    .kind = cfg::ControlKind::Edit,
                    .row = row,
                    .column = 6,
                    .enabled = [](const Page&) { return false; },
                    .visible = InUse<Page, i>});
}

template <class Page, int... i>
void AddAll(std::vector<cfg::Control<Page>>& rows, ShiftRows ids, std::size_t starts, int firstRow,
            std::integer_sequence<int, i...>) {
    (Add<Page, i>(rows, ids[i], starts + 2 * i, firstRow + i), ...);
}

}  // namespace shift_rows

// The column heads ("Tag", "Start", "To") on grid row `firstRow` - 1 and the
// five shift rows under them, over the starts of `place` in the page's block
// record; a row is shown while its shift is in use. The page gives
// ShiftCount() and SetStart(shift, hour, minute).
template <class Page>
void AddShiftRows(std::vector<cfg::Control<Page>>& rows, ShiftRows ids, const ShiftPlace& place, int firstRow) {
    constexpr int P = kReportPage;
    for (const auto& [heading, column] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 6}})
        rows.push_back({.id = 0,
                        .kind = cfg::ControlKind::Label,
                        .text = text::LabelId(P, heading),
                        .row = firstRow - 1,
                        .column = column});
    shift_rows::AddAll<Page>(rows, ids, place.starts, firstRow, std::make_integer_sequence<int, kMostShifts>());
}

}  // namespace tseries

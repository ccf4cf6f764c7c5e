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

// The shift rows of the report pages whose dialogs share their ids.
inline constexpr ShiftRowIds kShiftRowIds[kMostShifts] = {
    {5085, 5097, 5103, 5090, 5105, 5102, 5027}, {5086, 5098, 5019, 5091, 5020, 5104, 5028},
    {5087, 5099, 5021, 5092, 5022, 5106, 5029}, {5088, 5100, 5023, 5093, 5024, 5107, 5030},
    {5089, 5101, 5025, 5094, 5026, 5108, 5031},
};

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
    // Takes a shift's tag while the shift is in use.
    cfg::Outcome SetTag(int shift, std::string_view text);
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
    rows.push_back({.id = ids.tag,
                    .kind = cfg::ControlKind::Edit,
                    .row = row,
                    .column = 1,
                    .visible = InUse<Page, i>,
                    .edit = [](Page& p, std::string_view text) { return p.SetTag(i, text); }});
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
// ShiftCount(), SetStart(shift, hour, minute) and SetTag(shift, text).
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

// The settle hour (grid row 1, combo `settleId` over byte `settleAt` of the
// block) and the shift count (row 2, combo `countId`), the shift rows under
// them, and the channel selector with the channel's accumulation flag (row 9,
// byte 0 of the page's channel record `channelRecord`).
template <class Page>
void AddShiftReportRows(std::vector<cfg::Control<Page>>& rows, int settleId, int countId, ShiftRows ids,
                        std::size_t settleAt, const ShiftPlace& place, int channelRecord) {
    constexpr int P = kReportPage;
    rows.push_back({.id = settleId,
                    .kind = cfg::ControlKind::Combo,
                    .label = text::LabelId(P, 5095),
                    .row = 1,
                    .field = SelectionByte(settleAt, text::ListId(P, 5095))});
    rows.push_back({.id = countId,
                    .kind = cfg::ControlKind::Combo,
                    .label = text::LabelId(P, 5096),
                    .row = 2,
                    .field = SelectionByte(place.count),
                    .options = [](const Page&) { return ShiftCountOptions(); }});
    AddShiftRows<Page>(rows, ids, place, 4);
    rows.push_back(ChannelSelector<Page>(5032, text::LabelId(P, 5032), 9, 0, channelRecord));
    rows.push_back(
        {.id = 5014,
         .kind = cfg::ControlKind::Check,
         .text = text::LabelId(P, 5014),
         .row = 9,
         .column = 2,
         .field = {.show = cfg::Show::Check, .type = cfg::Stored::U8, .offset = 0, .record = channelRecord}});
}

}  // namespace tseries

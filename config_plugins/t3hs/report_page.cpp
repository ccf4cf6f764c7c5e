// Report page of the T3HS and T9HS models: the first seven bytes of the report
// block. Shift i runs from byte i to byte i + 1, so that the "To" of a shift
// and the "From" of the next are one byte; the last shift ends at byte 6. The
// hours are shown as stored and an hour is taken only when the shifts stay in
// the order of the day, as in every report page (shift_order.h).
#include <algorithm>
#include <string>
#include <vector>

#include "page_controls.h"
#include "pages.h"
#include "shift_order.h"
#include "tseries_text_ids.h"

namespace t3hs {
namespace {

using cfg::ControlKind;
using tseries::SelectionByte;
using tseries::text::LabelId;
using Row = ReportPage::Row;

constexpr int P = kReportPage;
constexpr int kMostShifts = 5;
constexpr int kFromIds[kMostShifts] = {5103, 5019, 5021, 5023, 5025};
constexpr int kToIds[kMostShifts] = {5105, 5020, 5022, 5024, 5026};
constexpr int kArrowIds[kMostShifts] = {5102, 5104, 5106, 5107, 5108};

cfg::Options Hours(const ReportPage&) { return tseries::TwoDigits(24); }

template <int shift>
bool InUse(const ReportPage& p) {
    return shift <= p.Shifts();
}

template <int boundary>
cfg::Outcome SetHour(ReportPage& p, int hour) {
    return p.SetBoundary(boundary, hour);
}

template <int shift>
void AddShift(std::vector<Row>& rows) {
    const int row = 1 + shift;
    rows.push_back({.id = 0, .kind = ControlKind::Label, .text = LabelId(P, 10 + shift), .row = row});
    rows.push_back({.id = kFromIds[shift - 1],
                    .kind = ControlKind::Combo,
                    .row = row,
                    .column = 1,
                    .field = SelectionByte(shift),
                    .enabled = InUse<shift>,
                    .options = Hours,
                    .select = SetHour<shift>});
    rows.push_back({.id = kArrowIds[shift - 1],
                    .kind = ControlKind::Label,
                    .text = LabelId(P, 5102),
                    .row = row,
                    .column = 2,
                    .enabled = InUse<shift>});
    // The last shift's end is the byte its "To" writes, shown as written.
    rows.push_back({.id = kToIds[shift - 1],
                    .kind = ControlKind::Combo,
                    .row = row,
                    .column = 3,
                    .field = SelectionByte(shift + 1),
                    .enabled = InUse<shift>,
                    .options = Hours,
                    .select = SetHour<shift + 1>});
}

}  // namespace

std::vector<Row> ReportPage::RowsOf() {
    std::vector<Row> rows{
        {.id = 5096,
         .kind = ControlKind::Combo,
         .label = LabelId(P, 5096),
         .field = SelectionByte(0),
         .options = [](const ReportPage&) { return tseries::TwoDigits(kMostShifts + 1, "%d"); }},
        {.id = 0, .kind = ControlKind::Label, .text = LabelId(P, 1), .row = 1, .column = 1},
        {.id = 0, .kind = ControlKind::Label, .text = LabelId(P, 2), .row = 1, .column = 3},
    };
    AddShift<1>(rows);
    AddShift<2>(rows);
    AddShift<3>(rows);
    AddShift<4>(rows);
    AddShift<5>(rows);
    return rows;
}

ReportPage::ReportPage(tseries::Device& device) : BlockPage(RowsOf(), {}, device) {}

std::pair<std::size_t, std::size_t> ReportPage::Place(int) const {
    return {Layout().report.block.at, Layout().report.block.bytes};
}

// A count the list does not hold leaves the rows as they were shown last,
// all of them before any count was known.
int ReportPage::Shifts() const {
    const int count = Record(0)[0];
    if (count <= kMostShifts) shown_ = count;
    return shown_;
}

// Bytes 1 .. count + 1 are the shifts' bounds: they rise through the day from
// shift 1's start, the last end coming round to it at the latest.
cfg::Outcome ReportPage::SetBoundary(int boundary, int hour) {
    const auto block = Record(0);
    if (hour < 0 || hour > 23) return {};
    std::vector<int> bounds;
    for (int b = 1; b <= Shifts() + 1 && b <= kMostShifts + 1; ++b)
        bounds.push_back(60 * (b == boundary ? hour : block[static_cast<std::size_t>(b)]));
    const bool known = std::all_of(bounds.begin(), bounds.end(), [](int m) { return m < tseries::kMinutesPerDay; });
    if (known && !tseries::ShiftStartFits(bounds, static_cast<std::size_t>(boundary - 1)))
        return {std::string(Texts().Text(tseries::text::MessageId(tseries::kReportPage, 0)))};
    EditRecord(0, [&] { block[static_cast<std::size_t>(boundary)] = static_cast<uint8_t>(hour); });
    return {};
}

}  // namespace t3hs

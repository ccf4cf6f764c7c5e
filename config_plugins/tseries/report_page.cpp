// Accumulation-report page (template 5009): the report precision, the daily
// settlement hour, two to five shifts with tag and start, and per input
// channel the accumulation flag, initial total and multiplier; the shifts are
// the rows every report page shares (report_shifts.h).
#include <algorithm>

#include "report_shifts.h"
#include "shared_pages.h"
#include "tseries_text_ids.h"

namespace tseries {
namespace {

using cfg::ControlKind;
using cfg::Show;
using cfg::Stored;
using Row = ReportPage::Row;
using text::LabelId;
using text::ListId;

constexpr int P = kReportPage;
using R = ReportLayout;

// Places within the report block, with the tags at its very start. The rows, the checks on entry
// and the display of the shifts share this one description.
constexpr ShiftPlace kShifts{
    .count = R::kShiftCount, .starts = R::kShiftStart, .tags = 0, .tagBytes = R::kShiftTagBytes};

// The offset counts from the start of a channel's record, not of the report block, because the
// field names kChannelRecord.
constexpr cfg::Field Total(std::size_t offset) {
    return {.show = Show::Number, .type = Stored::F32, .offset = offset, .record = ReportPage::kChannelRecord};
}

// Ties the decimals of both totals' edits to the stored precision rather than to a fixed number.
int PrecisionOf(const ReportPage& p) { return p.Precision(); }

}  // namespace

std::vector<Row> ReportPage::RowsOf(const PageLayout&) {
    std::vector<Row> rows{
        {.id = 5004,
         .kind = ControlKind::Combo,
         .label = LabelId(P, 5004),
         .field = SelectionByte(R::kPrecision),
         .options = [](const ReportPage&) { return TwoDigits(3, "%d"); }},
    };
    // The shared shift rows are added between the precision and the channel's numbers, which take
    // rows 10 and 11.
    AddShiftReportRows<ReportPage>(rows, 5095, 5096, kShiftRowIds, R::kSettleHour, kShifts, kChannelRecord);
    rows.push_back({.id = 5033,
                    .kind = ControlKind::NumEdit,
                    .label = LabelId(P, 5033),
                    .row = 10,
                    .field = Total(R::kInitial),
                    .decimals = PrecisionOf});
    rows.push_back({.id = 5034,
                    .kind = ControlKind::NumEdit,
                    .label = LabelId(P, 5034),
                    .row = 11,
                    .field = Total(R::kMultiple),
                    .decimals = PrecisionOf});
    return rows;
}

// As on the other pages, the rows come from the device's layout because the base is not built yet.
ReportPage::ReportPage(Device& device, std::vector<Row> more)
    : ChannelPage(RowsOf(*device.model().layout), std::move(more), device, 5032) {}

std::pair<std::size_t, std::size_t> ReportPage::Place(int record) const {
    const ReportLayout& report = Layout().report;
    // The channel record follows the selected channel, so the same rows serve them all. In the
    // recorder layouts these records start 60 bytes into the block and take 12 bytes each, the
    // third at 84.
    if (record == kChannelRecord) return {report.channels.Of(Channel()), report.channels.bytes};
    return {report.block.at, report.block.bytes};
}

// Made anew on each call from the block's place and kShifts, so the page keeps no shift state of
// its own.
ReportShifts ReportPage::Shifts() const { return {image(), Layout().report.block.at, kShifts}; }

int ReportPage::ShiftCount() const { return Shifts().Count(); }

// Capped at 2, the highest of the three choices offered: a stored 7 counts as 2 decimals.
int ReportPage::Precision() const { return std::min<int>(image().U8(Layout().report.block.at + R::kPrecision), 2); }

cfg::Outcome ReportPage::SetStart(int shift, int hour, int minute) {
    return Shifts().SetStart(shift, hour, minute, Texts());
}

cfg::Outcome ReportPage::SetTag(int shift, std::string_view text) { return Shifts().SetTag(shift, text); }

// Passes the same row ids that RowsOf gave the shift rows, so the texts reach the right controls.
void ReportPage::Show(cfg::PageView& view) const { Shifts().Show(view, kShiftRowIds); }

}  // namespace tseries

// Accumulation-report page (template 5009): the report precision, the daily
// settlement hour, two to five shifts with tag and start, and per input
// channel the accumulation flag, initial total and multiplier. The page shows
// the starts as stored and takes a start only when the shifts stay in the
// order of the day.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "shared_pages.h"
#include "shift_order.h"
#include "tseries_text_ids.h"

namespace tseries {
namespace {

using cfg::ControlKind;
using cfg::Show;
using cfg::Stored;
using Row = ReportPage::Row;
using text::LabelId;
using text::ListId;
using text::MessageId;

constexpr int P = kReportPage;
using R = ReportLayout;

struct ShiftIds {
    int number, tag, hour, colon, minute, arrow, to;
};
constexpr ShiftIds kShiftIds[R::kShifts] = {
    {5085, 5097, 5103, 5090, 5105, 5102, 5027}, {5086, 5098, 5019, 5091, 5020, 5104, 5028},
    {5087, 5099, 5021, 5092, 5022, 5106, 5029}, {5088, 5100, 5023, 5093, 5024, 5107, 5030},
    {5089, 5101, 5025, 5094, 5026, 5108, 5031},
};

cfg::Options ShiftCounts(const ReportPage&) {
    cfg::Options options;
    for (int n = R::kMinShifts; n <= R::kShifts; ++n) {
        options.items.push_back(std::to_string(n));
        options.values.push_back(n);
    }
    return options;
}

constexpr cfg::Field Total(std::size_t offset) {
    return {.show = Show::Number, .type = Stored::F32, .offset = offset, .record = ReportPage::kChannelRecord};
}

int PrecisionOf(const ReportPage& p) { return p.Precision(); }
bool Never(const ReportPage&) { return false; }

template <int i>
bool InUse(const ReportPage& p) {
    return i < p.ShiftCount();
}

template <int i>
void AddShift(std::vector<Row>& rows) {
    const ShiftIds& ids = kShiftIds[i];
    const int row = 4 + i;
    const std::size_t start = R::kShiftStart + 2 * static_cast<std::size_t>(i);
    const auto label = [&](int id, int text, int column) {
        return Row{
            .id = id, .kind = ControlKind::Label, .text = text, .row = row, .column = column, .visible = InUse<i>};
    };
    rows.push_back(label(ids.number, LabelId(P, 11 + i), 0));
    rows.push_back({.id = ids.tag, .kind = ControlKind::Edit, .row = row, .column = 1, .visible = InUse<i>});
    rows.push_back({.id = ids.hour,
                    .kind = ControlKind::Combo,
                    .row = row,
                    .column = 2,
                    .field = SelectionByte(start),
                    .visible = InUse<i>,
                    .options = [](const ReportPage&) { return TwoDigits(24); },
                    .select = [](ReportPage& p, int hour) { return p.SetStart(i, hour, -1); }});
    rows.push_back(label(ids.colon, LabelId(P, 4), 3));
    rows.push_back({.id = ids.minute,
                    .kind = ControlKind::Combo,
                    .row = row,
                    .column = 4,
                    .field = SelectionByte(start + 1),
                    .visible = InUse<i>,
                    .options = [](const ReportPage&) { return TwoDigits(60); },
                    .select = [](ReportPage& p, int minute) { return p.SetStart(i, -1, minute); }});
    rows.push_back(label(ids.arrow, LabelId(P, 5), 5));
    rows.push_back(
        {.id = ids.to, .kind = ControlKind::Edit, .row = row, .column = 6, .enabled = Never, .visible = InUse<i>});
}

}  // namespace

std::vector<Row> ReportPage::RowsOf(const PageLayout&) {
    std::vector<Row> rows{
        {.id = 5004,
         .kind = ControlKind::Combo,
         .label = LabelId(P, 5004),
         .field = SelectionByte(R::kPrecision),
         .options = [](const ReportPage&) { return TwoDigits(3, "%d"); }},
        {.id = 5095,
         .kind = ControlKind::Combo,
         .label = LabelId(P, 5095),
         .row = 1,
         .field = SelectionByte(R::kSettleHour, ListId(P, 5095))},
        {.id = 5096,
         .kind = ControlKind::Combo,
         .label = LabelId(P, 5096),
         .row = 2,
         .field = SelectionByte(R::kShiftCount),
         .options = ShiftCounts},
        {.id = 0, .kind = ControlKind::Label, .text = LabelId(P, 1), .row = 3, .column = 1},
        {.id = 0, .kind = ControlKind::Label, .text = LabelId(P, 2), .row = 3, .column = 2},
        {.id = 0, .kind = ControlKind::Label, .text = LabelId(P, 3), .row = 3, .column = 6},
    };
    AddShift<0>(rows);
    AddShift<1>(rows);
    AddShift<2>(rows);
    AddShift<3>(rows);
    AddShift<4>(rows);
    rows.push_back(ChannelSelector<ReportPage>(5032, LabelId(P, 5032), 9, 0, kChannelRecord));
    rows.push_back({.id = 5014,
                    .kind = ControlKind::Check,
                    .text = LabelId(P, 5014),
                    .row = 9,
                    .column = 2,
                    .field = {.show = Show::Check, .type = Stored::U8, .offset = 0, .record = kChannelRecord}});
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

ReportPage::ReportPage(Device& device, std::vector<Row> more)
    : ChannelPage(RowsOf(*device.model().layout), std::move(more), device, 5032) {}

std::pair<std::size_t, std::size_t> ReportPage::Place(int record) const {
    const ReportLayout& report = Layout().report;
    if (record == kChannelRecord) return {report.channels.Of(Channel()), report.channels.bytes};
    return {report.block.at, report.block.bytes};
}

// A count outside 2 .. 5 from the instrument shows no selection and the rows
// of the nearest count; it is never written back unasked.
int ReportPage::ShiftCount() const {
    return std::clamp<int>(image().U8(Layout().report.block.at + R::kShiftCount), R::kMinShifts, R::kShifts);
}

int ReportPage::Precision() const { return std::min<int>(image().U8(Layout().report.block.at + R::kPrecision), 2); }

// A start the instrument holds that is no time of day is none.
std::optional<int> ReportPage::Start(int shift) const {
    const std::size_t at = Layout().report.block.at + R::kShiftStart + 2 * static_cast<std::size_t>(shift);
    const int hour = image().U8(at), minute = image().U8(at + 1);
    if (hour > 23 || minute > 59) return std::nullopt;
    return 60 * hour + minute;
}

// Half a start is taken alone while the other half is no time yet; a whole
// start only when the shifts in use stay in the order of the day.
cfg::Outcome ReportPage::SetStart(int shift, int hour, int minute) {
    const std::size_t at = Layout().report.block.at + R::kShiftStart + 2 * static_cast<std::size_t>(shift);
    if (hour >= 24 || minute >= 60) return {};
    const uint8_t newHour = static_cast<uint8_t>(hour >= 0 ? hour : image().U8(at));
    const uint8_t newMinute = static_cast<uint8_t>(minute >= 0 ? minute : image().U8(at + 1));
    if (newHour <= 23 && newMinute <= 59) {
        std::vector<int> starts;
        for (int s = 0; s < ShiftCount(); ++s) {
            const std::optional<int> start = s == shift ? std::optional<int>(60 * newHour + newMinute) : Start(s);
            if (!start) break;
            starts.push_back(*start);
        }
        if (starts.size() == static_cast<std::size_t>(ShiftCount()) && !ShiftStartsInOrder(starts))
            return {std::string(Texts().Text(MessageId(P, 0)))};
    }
    image().SetU8(at, newHour);
    image().SetU8(at + 1, newMinute);
    return {};
}

std::size_t ReportPage::TagAt(int shift) const {
    return Layout().report.block.at + R::kShiftTagBytes * static_cast<std::size_t>(shift);
}

cfg::Outcome ReportPage::Edit(int id, std::string_view text) {
    for (int s = 0; s < R::kShifts; ++s) {
        if (id != kShiftIds[s].tag) continue;
        if (s >= ShiftCount()) return {};
        image().SetText(TagAt(s), R::kShiftTagBytes, R::kShiftTagBytes - 1, text);
        return {};
    }
    return ChannelPage::Edit(id, text);
}

void ReportPage::Show(cfg::PageView& view) const {
    const int count = ShiftCount();
    for (int s = 0; s < R::kShifts; ++s) {
        view[kShiftIds[s].tag].text = image().Text(TagAt(s), R::kShiftTagBytes);
        const std::optional<int> next = Start((s + 1) % count);
        char to[16] = "--:--";
        if (next) std::snprintf(to, sizeof to, "%02d:%02d", *next / 60, *next % 60);
        view[kShiftIds[s].to].text = s < count ? to : "";
    }
}

}  // namespace tseries

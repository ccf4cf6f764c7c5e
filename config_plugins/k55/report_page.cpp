// Report page (template 5009): two to five shifts with tag and start, the
// settle hour, and per channel its accumulation flag, initial value with its
// precision and multiplier with the decimals typed. A start is taken only
// when the shifts stay in the order of the day.
#include <cmath>
#include <cstdio>

#include "page_controls.h"
#include "pages.h"
#include "shift_order.h"
#include "text_ids.h"

namespace k55 {
namespace {

using cfg::ControlKind;
using cfg::Show;
using cfg::Stored;
using Row = ReportPage::Row;
using namespace text;

constexpr int P = tseries::kReportPage;
constexpr int kMinShifts = 2, kShifts = 5;
constexpr std::size_t kChannelsAt = 4, kChannelBytes = 12, kSettleHour = 52, kShiftCount = 53, kStartsAt = 54,
                      kTagsAt = 64, kTagBytes = 13;
// In a channel's record.
constexpr std::size_t kPrecision = 1, kMultipleDecimals = 2, kInitial = 4, kMultiple = 8;
constexpr int kMostPrecision = 2;

std::size_t StartAt(int shift) { return kStartsAt + 2 * static_cast<std::size_t>(shift); }
std::size_t TagAt(int shift) { return kTagsAt + kTagBytes * static_cast<std::size_t>(shift); }

struct ShiftIds {
    int number, tag, hour, colon, minute, arrow, to;
};
constexpr ShiftIds kShared[kShifts] = {
    {5085, 5097, 5103, 5090, 5105, 5102, 5027}, {5086, 5098, 5019, 5091, 5020, 5104, 5028},
    {5087, 5099, 5021, 5092, 5022, 5106, 5029}, {5088, 5100, 5023, 5093, 5024, 5107, 5030},
    {5089, 5101, 5025, 5094, 5026, 5108, 5031},
};
constexpr ShiftIds kOwn[kShifts] = {
    {5085, 5108, 5115, 5095, 5119, 5114, 5027}, {5087, 5109, 5019, 5097, 5020, 5118, 5028},
    {5089, 5110, 5021, 5099, 5022, 5122, 5029}, {5091, 5111, 5023, 5101, 5024, 5124, 5030},
    {5093, 5112, 5025, 5104, 5026, 5127, 5031},
};
const ShiftIds& IdsOf(const K55Form& f, int shift) { return (f.ownIds ? kOwn : kShared)[shift]; }

cfg::Options ShiftCounts(const ReportPage&) {
    cfg::Options options;
    for (int n = kMinShifts; n <= kShifts; ++n) {
        options.items.push_back(std::to_string(n));
        options.values.push_back(n);
    }
    return options;
}

bool Never(const ReportPage&) { return false; }

template <int i>
bool InUse(const ReportPage& p) {
    return i < p.ShiftCount();
}

template <int i>
void AddShift(std::vector<Row>& rows, const ShiftIds& ids) {
    const int row = 4 + i;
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
                    .field = tseries::SelectionByte(StartAt(i)),
                    .visible = InUse<i>,
                    .options = [](const ReportPage&) { return tseries::TwoDigits(24); },
                    .select = [](ReportPage& p, int hour) { return p.SetStart(i, hour, -1); }});
    rows.push_back(label(ids.colon, LabelId(P, 4), 3));
    rows.push_back({.id = ids.minute,
                    .kind = ControlKind::Combo,
                    .row = row,
                    .column = 4,
                    .field = tseries::SelectionByte(StartAt(i) + 1),
                    .visible = InUse<i>,
                    .options = [](const ReportPage&) { return tseries::TwoDigits(60); },
                    .select = [](ReportPage& p, int minute) { return p.SetStart(i, -1, minute); }});
    rows.push_back(label(ids.arrow, LabelId(P, 5), 5));
    rows.push_back(
        {.id = ids.to, .kind = ControlKind::Edit, .row = row, .column = 6, .enabled = Never, .visible = InUse<i>});
}

int PrecisionOf(const ReportPage& p) { return p.Precision(); }

}  // namespace

std::vector<Row> ReportPage::RowsOf(const K55Form& f) {
    std::vector<Row> rows{
        {.id = f.Id(5095, 5106),
         .kind = ControlKind::Combo,
         .label = LabelId(P, 5095),
         .row = 1,
         .field = tseries::SelectionByte(kSettleHour, ListId(P, 5095))},
        {.id = f.Id(5096, 5107),
         .kind = ControlKind::Combo,
         .label = LabelId(P, 5096),
         .row = 2,
         .field = tseries::SelectionByte(kShiftCount),
         .options = ShiftCounts},
        {.id = 0, .kind = ControlKind::Label, .text = LabelId(P, 1), .row = 3, .column = 1},
        {.id = 0, .kind = ControlKind::Label, .text = LabelId(P, 2), .row = 3, .column = 2},
        {.id = 0, .kind = ControlKind::Label, .text = LabelId(P, 3), .row = 3, .column = 6},
    };
    AddShift<0>(rows, IdsOf(f, 0));
    AddShift<1>(rows, IdsOf(f, 1));
    AddShift<2>(rows, IdsOf(f, 2));
    AddShift<3>(rows, IdsOf(f, 3));
    AddShift<4>(rows, IdsOf(f, 4));
    rows.push_back(tseries::ChannelSelector<ReportPage>(5032, LabelId(P, 5032), 9, 0, kChannelRecord));
    rows.push_back({.id = 5014,
                    .kind = ControlKind::Check,
                    .text = LabelId(P, 5014),
                    .row = 9,
                    .column = 2,
                    .field = {.show = Show::Check, .type = Stored::U8, .offset = 0, .record = kChannelRecord}});
    rows.push_back({.id = 5004,
                    .kind = ControlKind::Combo,
                    .label = LabelId(P, 5004),
                    .row = 10,
                    .field = tseries::SelectionByte(kPrecision, 0, Show::Option, kChannelRecord),
                    .options = [](const ReportPage&) { return tseries::TwoDigits(kMostPrecision + 1, "%d"); },
                    .select = [](ReportPage& p, int index) { return p.SelectPrecision(index); }});
    rows.push_back({.id = 5033,
                    .kind = ControlKind::NumEdit,
                    .label = LabelId(P, 5033),
                    .row = 11,
                    .field = {.show = Show::Number, .type = Stored::U32, .offset = kInitial, .record = kChannelRecord},
                    .decimals = PrecisionOf});
    rows.push_back({.id = f.Id(5034, 5036),
                    .kind = ControlKind::NumEdit,
                    .label = LabelId(P, 5034),
                    .row = 12,
                    .field = tseries::TypedNumber(Stored::U32, kMultiple, kMultipleDecimals, kChannelRecord)});
    return rows;
}

ReportPage::ReportPage(tseries::Device& device) : ChannelPage(RowsOf(FormOf(device.model())), device, 5032) {}

std::pair<std::size_t, std::size_t> ReportPage::Place(int record) const {
    const tseries::Block& block = Layout().report.block;
    if (record == kChannelRecord)
        return {block.at + kChannelsAt + kChannelBytes * static_cast<std::size_t>(Channel()), kChannelBytes};
    return {block.at, block.bytes};
}

// A count outside 2 .. 5 from the instrument shows the rows of the nearest
// count and is never written back unasked.
int ReportPage::ShiftCount() const {
    return std::clamp<int>(image().U8(Layout().report.block.at + kShiftCount), kMinShifts, kShifts);
}

int ReportPage::Precision() const { return std::min<int>(Record(kChannelRecord)[kPrecision], kMostPrecision); }

// The initial value keeps its meaning at the new precision; one that would
// not fit its field at it is refused.
cfg::Outcome ReportPage::SelectPrecision(int index) {
    if (index < 0 || index > kMostPrecision) return {};
    const auto record = Record(kChannelRecord);
    const uint32_t initial = platform::LoadLe<uint32_t>(record.data() + kInitial);
    const double scaled = std::trunc(initial * std::pow(10.0, index - Precision()));
    if (scaled > UINT32_MAX) {
        const double most = UINT32_MAX / std::pow(10.0, index);
        return {cfg::RangeMessage(Form(), 0, most, index)};
    }
    platform::StoreLe<uint32_t>(record.data() + kInitial, static_cast<uint32_t>(scaled));
    record[kPrecision] = static_cast<uint8_t>(index);
    return {};
}

// A start the instrument holds that is no time of day is none.
std::optional<int> ReportPage::Start(int shift) const {
    const std::size_t at = Layout().report.block.at + StartAt(shift);
    const int hour = image().U8(at), minute = image().U8(at + 1);
    if (hour > 23 || minute > 59) return std::nullopt;
    return 60 * hour + minute;
}

cfg::Outcome ReportPage::SetStart(int shift, int hour, int minute) {
    const std::size_t at = Layout().report.block.at + StartAt(shift);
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
        if (starts.size() == static_cast<std::size_t>(ShiftCount()) && !tseries::ShiftStartsInOrder(starts))
            return {std::string(Texts().Text(MessageId(P, 0)))};
    }
    image().SetU8(at, newHour);
    image().SetU8(at + 1, newMinute);
    return {};
}

cfg::Outcome ReportPage::Edit(int id, std::string_view text) {
    for (int s = 0; s < kShifts; ++s) {
        if (id != IdsOf(form(), s).tag) continue;
        if (s >= ShiftCount()) return {};
        image().SetText(Layout().report.block.at + TagAt(s), kTagBytes, kTagBytes - 1, text);
        return {};
    }
    return ChannelPage::Edit(id, text);
}

void ReportPage::Show(cfg::PageView& view) const {
    const int count = ShiftCount();
    for (int s = 0; s < kShifts; ++s) {
        const ShiftIds& ids = IdsOf(form(), s);
        view[ids.tag].text = image().Text(Layout().report.block.at + TagAt(s), kTagBytes);
        const std::optional<int> next = Start((s + 1) % count);
        char to[16] = "--:--";
        if (next) std::snprintf(to, sizeof to, "%02d:%02d", *next / 60, *next % 60);
        view[ids.to].text = s < count ? to : "";
    }
}

}  // namespace k55

// Report page (template 5009): the shift rows every report page shares
// (report_shifts.h) with a longer tag, the settle hour, and per channel its
// accumulation flag, initial value with its precision and multiplier with the
// decimals typed.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "page_controls.h"
#include "pages.h"
#include "report_shifts.h"
#include "text_ids.h"

namespace k55 {
namespace {

using cfg::ControlKind;
using cfg::Show;
using cfg::Stored;
using Row = ReportPage::Row;
using namespace text;

constexpr int P = tseries::kReportPage;
// Four records of 12 bytes from offset 4 end at 52, where the settle hour sits, and the shift
// count follows it at 53.
constexpr std::size_t kChannelsAt = 4, kChannelBytes = 12, kSettleHour = 52;
constexpr tseries::ShiftPlace kShifts{.count = 53, .starts = 54, .tags = 64, .tagBytes = 13};
// In a channel's record.
constexpr std::size_t kPrecision = 1, kMultipleDecimals = 2, kInitial = 4, kMultiple = 8;
constexpr int kMostPrecision = 2;

constexpr tseries::ShiftRowIds kOwn[tseries::kMostShifts] = {
    {5085, 5108, 5115, 5095, 5119, 5114, 5027}, {5087, 5109, 5019, 5097, 5020, 5118, 5028},
    {5089, 5110, 5021, 5099, 5022, 5122, 5029}, {5091, 5111, 5023, 5101, 5024, 5124, 5030},
    {5093, 5112, 5025, 5104, 5026, 5127, 5031},
};
tseries::ShiftRows IdsOf(const K55Form& f) { return f.ownIds ? kOwn : tseries::kShiftRowIds; }

int PrecisionOf(const ReportPage& p) { return p.Precision(); }

}  // namespace

// An offset in a row counts from the start of the record it names, the block itself or the
// selected channel's record; Place turns that record into a position in the image.
std::vector<Row> ReportPage::RowsOf(const PageLayout& layout) {
    const K55Form& f = FormOf(layout);
    std::vector<Row> rows;
    tseries::AddShiftReportRows<ReportPage>(rows, f.Id(5095, 5106), f.Id(5096, 5107), IdsOf(f), kSettleHour, kShifts,
                                            kChannelRecord);
    rows.push_back({.id = 5004,
                    .kind = ControlKind::Combo,
                    .label = LabelId(P, 5004),
                    .row = 10,
                    .field = tseries::SelectionByte(kPrecision, 0, Show::Option, kChannelRecord),
                    .options = [](const ReportPage&) { return tseries::TwoDigits(kMostPrecision + 1, "%d"); },
                    .select = [](ReportPage& p, int index) { return p.SelectPrecision(index); }});
    // The stored integer carries no decimals of its own: PrecisionOf supplies them from the
    // channel's precision byte, so 12.34 at precision 2 is held as 1234.
    rows.push_back(
        Number<ReportPage>(5033, LabelId(P, 5033), 11, 0,
                           {.show = Show::Number, .type = Stored::U32, .offset = kInitial, .record = kChannelRecord},
                           nullptr, PrecisionOf));
    // The decimals typed are stored beside the multiplier: 2.5 becomes 25 with 1 decimal.
    rows.push_back(Number<ReportPage>(f.Id(5034, 5036), LabelId(P, 5034), 12, 0,
                                      tseries::TypedNumber(Stored::U32, kMultiple, kMultipleDecimals, kChannelRecord)));
    return rows;
}

Bytes ReportPage::RecordBytes(const PageLayout& layout) { return {layout.report.block.bytes, kChannelBytes}; }

ReportPage::ReportPage(tseries::Device& device) : ChannelPage(RowsOf(*device.model().layout), {}, device, 5032) {}

// With the block at 536, the record of channel 1 (counted from 0) is at 536 + 4 + 12 = 552. The
// answer follows the channel selected at the time of the call.
std::pair<std::size_t, std::size_t> ReportPage::Place(int record) const {
    const tseries::Block& block = Layout().report.block;
    if (record == kChannelRecord)
        return {block.at + kChannelsAt + kChannelBytes * static_cast<std::size_t>(Channel()), kChannelBytes};
    return {block.at, block.bytes};
}

tseries::ReportShifts ReportPage::Shifts() const { return {image(), Layout().report.block.at, kShifts}; }

int ReportPage::ShiftCount() const { return Shifts().Count(); }

// A stored byte above 2 is read as 2, which bounds the power of ten in SelectPrecision.
int ReportPage::Precision() const { return std::min<int>(Record(kChannelRecord)[kPrecision], kMostPrecision); }

// The initial value keeps its meaning at the new precision; one that would
// not fit its field at it is refused.
cfg::Outcome ReportPage::SelectPrecision(int index) {
    if (index < 0 || index > kMostPrecision) return {};
    const auto record = Record(kChannelRecord);
    const uint32_t initial = platform::LoadLe<uint32_t>(record.data() + kInitial);
    // Precision() still reads the old precision here, so this has to come before the new one is
    // stored. 1234 going from 1 to 2 decimals becomes 12340; 12345 going from 2 to 0 becomes 123,
    // the cut digits being lost.
    const double scaled = std::trunc(initial * std::pow(10.0, index - Precision()));
    // The product is checked as a double, before the cast could overflow: 4000000000 going from 0
    // to 1 decimal exceeds 4294967295, and the return leaves value and precision as they were.
    if (scaled > UINT32_MAX) {
        const double most = UINT32_MAX / std::pow(10.0, index);
        return {cfg::RangeMessage(Form(), 0, most, index)};
    }
    platform::StoreLe<uint32_t>(record.data() + kInitial, static_cast<uint32_t>(scaled));
    record[kPrecision] = static_cast<uint8_t>(index);
    return {};
}

cfg::Outcome ReportPage::SetStart(int shift, int hour, int minute) {
    return Shifts().SetStart(shift, hour, minute, Texts());
}

cfg::Outcome ReportPage::SetTag(int shift, std::string_view text) { return Shifts().SetTag(shift, text); }

// The ids have to come from the same table RowsOf used, or the values shown would miss their rows.
void ReportPage::Show(cfg::PageView& view) const { Shifts().Show(view, IdsOf(FormOf(Layout()))); }

}  // namespace k55

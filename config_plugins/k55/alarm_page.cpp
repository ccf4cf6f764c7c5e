// Alarm page (template 5008): one channel's four alarm points with their
// types, values and relays, its hysteresis and relay delay; a channel's
// whole record can be copied onto another's.
#include "alarm_points.h"
#include "page_controls.h"
#include "pages.h"
#include "text_ids.h"

namespace k55 {
namespace {

using cfg::ControlKind;
using Row = AlarmPage::Row;
using namespace text;

constexpr int P = tseries::kAlarmPage;
constexpr std::size_t kDelay = 37;
// Taken instead of tseries::kAlarmPointIds when the form has ownIds. Entries stand in point order.
constexpr tseries::AlarmPointIds kOwn[tseries::kAlarmPoints] = {
    {5038, 5039, 5017}, {5040, 5041, 5018}, {5042, 5043, 5132}, {5044, 5045, 5139}};

}  // namespace

std::vector<Row> AlarmPage::RowsOf(const PageLayout& layout) {
    const K55Form& f = FormOf(layout);
    std::vector<Row> rows{
        tseries::ChannelSelector<AlarmPage>(5032, LabelId(P, 5032)),
        Combo<AlarmPage>(f.Id(5131, 5165), LabelId(P, 5131), 0, 2, tseries::SelectionByte(kDelay),
                         tseries::RelayDelays<AlarmPage>),
        Number<AlarmPage>(5015, LabelId(P, 5015), 1, 0, tseries::Hysteresis(layout.alarm.hysteresisAt)),
        {.id = 0, .kind = ControlKind::Label, .text = LabelId(P, 1), .row = 2, .column = 1},
        {.id = 0, .kind = ControlKind::Label, .text = LabelId(P, 2), .row = 2, .column = 2},
        {.id = 0, .kind = ControlKind::Label, .text = LabelId(P, 3), .row = 2, .column = 3},
    };
    // The headings take row 2 and the buttons row 7, which leaves rows 3 to 6 for the four points.
    tseries::AddAlarmPoints(rows, layout.alarm, 3, f.ownIds ? kOwn : tseries::kAlarmPointIds);
    // Id 5058 belongs to Copy in one numbering and to Paste in the other, so a control's id alone
    // does not tell which button it is. The labels stay under 5057 and 5058 in both.
    rows.push_back({.id = f.Id(5057, 5058),
                    .kind = ControlKind::Button,
                    .text = LabelId(P, 5057),
                    .row = 7,
                    .press = [](AlarmPage& p) { return p.Copy(); }});
    rows.push_back({.id = f.Id(5058, 5059),
                    .kind = ControlKind::Button,
                    .text = LabelId(P, 5058),
                    .row = 7,
                    .column = 1,
                    .press = [](AlarmPage& p) { return p.Paste(); }});
    return rows;
}

AlarmPage::AlarmPage(tseries::Device& device) : ChannelPage(RowsOf(*device.model().layout), {}, device, 5032) {}

// The place follows Channel(), so the same rows show other bytes as soon as another channel is
// chosen.
std::pair<std::size_t, std::size_t> AlarmPage::Place(int) const {
    return {Layout().alarm.records.Of(Channel()), Layout().alarm.records.bytes};
}

// A point is on when the byte at its start within the channel's record is not zero.
bool AlarmPage::PointOn(int point) const { return Record(0)[Layout().alarm.PointAt(point)] != 0; }

// Only the channel number is kept, no bytes, so edits made to the source after Copy still reach a
// later Paste.
cfg::Outcome AlarmPage::Copy() {
    source_ = Channel();
    return {};
}

// The source's record as it stands now, over the channel shown.
cfg::Outcome AlarmPage::Paste() {
    // The source is checked at paste time; a negative number or one beyond the present channel
    // count changes nothing and gives no message.
    if (source_ < 0 || source_ >= device().ChannelCount()) return {};
    const auto source = image().Bytes(Layout().alarm.records.Of(source_), Layout().alarm.records.bytes);
    // When the source is the channel shown, both ranges are the same bytes, which std::copy does
    // not allow as its target; the vector keeps them apart.
    const std::vector<uint8_t> copy(source.begin(), source.end());
    std::copy(copy.begin(), copy.end(), Record(0).begin());
    return {};
}

}  // namespace k55

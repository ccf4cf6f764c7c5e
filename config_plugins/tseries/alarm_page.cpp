// Alarm page (template 5008): one channel's alarm record at a time, its four
// points with type, limit and relay, the relay delay, the hysteresis and the
// spans of the "I" and "D" types; one channel's alarms copied onto others.
#include <string>

#include "alarm_points.h"
#include "shared_pages.h"
#include "tseries_text_ids.h"

namespace tseries {
namespace {

using cfg::ControlKind;
using cfg::Show;
using cfg::Stored;
using Row = AlarmPage::Row;
using text::LabelId;
using text::ListId;

constexpr int P = kAlarmPage;
// Upper end of both span lists.
constexpr int kLongestSpan = 32;

// 1 s .. 32 s, stored as the seconds.
cfg::Options Spans(const AlarmPage& p) {
    const std::string seconds(p.Texts().Text(text::kSeconds));
    cfg::Options options;
    for (int span = 1; span <= kLongestSpan; ++span) {
        options.items.push_back(std::to_string(span) + seconds);
        // The list starts at 1 s while indexes start at 0, so the stored values are given
        // explicitly: the fifth item, index 4, stores 5. The relay delays give none and store the
        // index.
        options.values.push_back(span);
    }
    return options;
}

}  // namespace

// Builds the rows from the layout alone, without a page object, because the constructor needs them
// before its base exists. The delay and the two spans sit at bytes 0, 1 and 2 of every alarm
// record; the hysteresis and the points lie where the layout puts them.
std::vector<Row> AlarmPage::RowsOf(const PageLayout& layout) {
    const AlarmLayout& alarm = layout.alarm;
    std::vector<Row> rows{
        ChannelSelector<AlarmPage>(5032, LabelId(P, 5032)),
        {.id = 5131,
         .kind = ControlKind::Combo,
         .label = LabelId(P, 5131),
         .row = 1,
         .field = SelectionByte(0),
         .options = RelayDelays<AlarmPage>},
        {.id = 5015,
         .kind = ControlKind::NumEdit,
         .label = LabelId(P, 5015),
         .row = 1,
         .column = 2,
         .field = Hysteresis(alarm.hysteresisAt)},
        {.id = 5134,
         .kind = ControlKind::Combo,
         .label = LabelId(P, 5134),
         .row = 2,
         .field = SelectionByte(1),
         .options = Spans},
        {.id = 5035,
         .kind = ControlKind::Combo,
         .label = LabelId(P, 5035),
         .row = 2,
         .column = 2,
         .field = SelectionByte(2),
         .options = Spans},
        {.id = 0, .kind = ControlKind::Label, .text = LabelId(P, 1), .row = 3, .column = 1},
        {.id = 0, .kind = ControlKind::Label, .text = LabelId(P, 2), .row = 3, .column = 2},
        {.id = 0, .kind = ControlKind::Label, .text = LabelId(P, 3), .row = 3, .column = 3},
    };
    // The four points fill rows 4 to 7, which is why the buttons below sit on row 8.
    AddAlarmPoints(rows, alarm, 4);
    rows.push_back({.id = 5057,
                    .kind = ControlKind::Button,
                    .text = LabelId(P, 5057),
                    .row = 8,
                    .column = 1,
                    .press = [](AlarmPage& p) { return p.Copy(); }});
    rows.push_back({.id = 5058,
                    .kind = ControlKind::Button,
                    .text = LabelId(P, 5058),
                    .row = 8,
                    .column = 2,
                    .press = [](AlarmPage& p) { return p.Paste(); }});
    return rows;
}

// 5032 must stay the number of the channel selector that RowsOf puts first.
AlarmPage::AlarmPage(Device& device, std::vector<Row> more)
    : ChannelPage(RowsOf(*device.model().layout), std::move(more), device, 5032) {}

// Where the selected channel's record starts in the image, and its length. The record index is
// ignored since the page shows a single record, so the result changes only with the channel.
std::pair<std::size_t, std::size_t> AlarmPage::Place(int) const {
    const Records& alarms = Layout().alarm.records;
    return {alarms.Of(Channel()), alarms.bytes};
}

// A point's first byte is its type, and 0 means off. The type combo edits this same byte, so
// choosing its first entry also disables the point's limit and relay.
bool AlarmPage::PointOn(int point) const { return Record(0)[Layout().alarm.PointAt(point)] != 0; }

// Remembers only the channel number, no bytes. Copying channel 1, editing its alarms and then
// pasting on channel 2 therefore pastes the edited values.
cfg::Outcome AlarmPage::Copy() {
    source_ = Channel();
    return {};
}

// The source channel's alarms as they are now.
cfg::Outcome AlarmPage::Paste() {
    // A negative source means no channel has been copied, and pasting then changes nothing.
    if (source_ < 0) return {};
    const Records& alarms = Layout().alarm.records;
    const auto source = image().Bytes(alarms.Of(source_), alarms.bytes);
    // The bytes go through a vector of their own, so pasting a channel onto itself never makes
    // std::copy read and write the same range.
    const std::vector<uint8_t> copied(source.begin(), source.end());
    // The whole record is replaced: delay, hysteresis and spans as well as the four points.
    std::copy(copied.begin(), copied.end(), Record(0).begin());
    return {};
}

}  // namespace tseries

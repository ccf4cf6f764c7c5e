// Alarm page (template 5008): one channel's alarm record at a time, its four
// points with type, limit and relay, the relay delay, the hysteresis and the
// spans of the "I" and "D" types; one channel's alarms copied onto others.
#include <string>

#include "layout.h"
#include "page_controls.h"
#include "pages.h"

namespace t6bs {
namespace {

using cfg::ControlKind;
using cfg::Show;
using cfg::Stored;
using Row = cfg::Control<AlarmPage>;
using tseries::SelectionByte;

constexpr int P = kAlarmPage;
// The three id arrays run in parallel: index i is the same point in each. The ids have gaps (5018,
// then 5110), so they cannot be computed from the first.
constexpr int kTypeIds[alarm::kPoints] = {5036, 5038, 5040, 5042};
constexpr int kValueIds[alarm::kPoints] = {5017, 5018, 5110, 5112};
constexpr int kRelayIds[alarm::kPoints] = {5037, 5039, 5041, 5043};
// Seconds. From 60 on each entry is a whole number of minutes, which the integer division in
// RelayDelays relies on.
constexpr int kRelayDelays[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 60, 120, 300, 600, 1200, 1800, 3600};
constexpr int kRelays = 12, kLongestSpan = 32;

// Fills only the items, without values as Spans does, so an entry is known by its place in the
// list. The delays themselves would not fit a byte (3600), and a delay inserted in the middle
// would change the meaning of the places after it.
cfg::Options RelayDelays(const AlarmPage& p) {
    const std::string seconds(p.Texts().Text(MessageId(kRecordPage, 0)));
    const std::string minutes(p.Texts().Text(MessageId(kRecordPage, 1)));
    cfg::Options options;
    // 30 becomes "30" with the word for seconds, 60 becomes "1" and 3600 becomes "60" with the
    // word for minutes. Both words are borrowed from the record page's messages.
    for (const int delay : kRelayDelays)
        options.items.push_back(delay < 60 ? std::to_string(delay) + " " + seconds
                                           : std::to_string(delay / 60) + " " + minutes);
    return options;
}

// 1 s .. 32 s, stored as the seconds.
cfg::Options Spans(const AlarmPage& p) {
    const std::string seconds(p.Texts().Text(MessageId(kRecordPage, 0)));
    cfg::Options options;
    for (int span = 1; span <= kLongestSpan; ++span) {
        options.items.push_back(std::to_string(span) + seconds);
        options.values.push_back(span);
    }
    return options;
}

// OFF takes place 0, so a relay's place in the list is its own number: R01 is 1 and R12 is 12.
cfg::Options Relays(const AlarmPage&) {
    cfg::Options options;
    options.items.emplace_back("OFF");
    for (int relay = 1; relay <= kRelays; ++relay)
        options.items.push_back((relay < 10 ? "R0" : "R") + std::to_string(relay));
    return options;
}

// The enabled hook is handed the page and nothing else, so the point number has to be part of the
// function itself.
template <int i>
bool PointOn(const AlarmPage& p) {
    return p.PointOn(i);
}

// Adds the controls of one point, all on one grid row. In the record a point has its type at +0,
// its relay at +1 and its 16-bit limit from +2, while the limit's decimals lie apart, one byte per
// point from kDecimalsAt. The type box has no enabled condition, since it is what switches a point
// on again.
template <int i>
void AddPoint(std::vector<Row>& rows) {
    // Rows 0 to 3 hold the channel, the delays and spans, and the headings; the points take 4 to 7
    // and the buttons 8.
    const int row = 4 + i;
    rows.push_back({.id = 0, .kind = ControlKind::Label, .text = LabelId(P, 11 + i), .row = row});
    rows.push_back({.id = kTypeIds[i],
                    .kind = ControlKind::Combo,
                    .row = row,
                    .column = 1,
                    .field = SelectionByte(alarm::kPointsAt + alarm::kPointBytes * i, ListId(P, 5036))});
    // A limit keeps the decimals typed, fewer when its 16 bits need it.
    rows.push_back({.id = kValueIds[i],
                    .kind = ControlKind::NumEdit,
                    .row = row,
                    .column = 2,
                    .field = tseries::TypedNumber(Stored::S16, alarm::kPointsAt + alarm::kPointBytes * i + 2,
                                                  alarm::kDecimalsAt + i),
                    .enabled = PointOn<i>});
    rows.push_back({.id = kRelayIds[i],
                    .kind = ControlKind::Combo,
                    .row = row,
                    .column = 3,
                    .field = SelectionByte(alarm::kPointsAt + alarm::kPointBytes * i + 1),
                    .enabled = PointOn<i>,
                    .options = Relays});
}

}  // namespace

// Field offsets count from the start of the selected channel's record, as Place gives it. The
// hysteresis is kept in hundredths, so 0.5 is stored as 50, and its maximum of 327.67 is 32767,
// the most a signed 16-bit value holds.
std::vector<Row> AlarmPage::RowsOf() {
    std::vector<Row> rows{
        tseries::ChannelSelector<AlarmPage>(5032, LabelId(P, 5032)),
        {.id = 5131,
         .kind = ControlKind::Combo,
         .label = LabelId(P, 5131),
         .row = 1,
         .field = SelectionByte(0),
         .options = RelayDelays},
        // Never below zero: a negative hysteresis would set and clear an alarm on the same side.
        {.id = 5015,
         .kind = ControlKind::NumEdit,
         .label = LabelId(P, 5015),
         .row = 1,
         .column = 2,
         .field = {.show = Show::Number,
                   .type = Stored::S16,
                   .offset = 10,
                   .decimals = 2,
                   .minimum = 0.0,
                   .maximum = 327.67}},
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
    // The point number is a template argument and must be a constant, so these calls cannot become
    // a plain loop; a further point needs its own call and its own ids.
    AddPoint<0>(rows);
    AddPoint<1>(rows);
    AddPoint<2>(rows);
    AddPoint<3>(rows);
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

// RowsOf runs before the base is constructed, so it must not depend on the page's state. 5032 has
// to match the id given to the channel selector there.
AlarmPage::AlarmPage(tseries::Device& device) : ChannelPage(RowsOf(), device, 5032) {}

// Worked out afresh from Channel() on each call, so a change of channel moves all fields together.
// The record number is ignored because the page has just this one record.
std::pair<std::size_t, std::size_t> AlarmPage::Place(int) const {
    return {kAlarmAt + kAlarmBytes * static_cast<std::size_t>(Channel()), kAlarmBytes};
}

// The first byte of a point is its type, and type 0 means the point is off.
bool AlarmPage::PointOn(int point) const {
    return Record(0)[alarm::kPointsAt + alarm::kPointBytes * static_cast<std::size_t>(point)] != 0;
}

// Keeps only the channel number, not the bytes, so changes made to that channel between Copy and
// Paste are pasted too.
cfg::Outcome AlarmPage::Copy() {
    source_ = Channel();
    return {};
}

// The source channel's alarms as they are now.
cfg::Outcome AlarmPage::Paste() {
    // A negative source_ stands for no channel copied, and the press then changes nothing.
    if (source_ < 0) return {};
    const auto source = image().Bytes(kAlarmAt + kAlarmBytes * static_cast<std::size_t>(source_), kAlarmBytes);
    // The detour through a vector matters when source and target are the same channel: std::copy
    // does not allow its destination to start inside the source range.
    const std::vector<uint8_t> copied(source.begin(), source.end());
    // Replaces the whole record, so the relay delay, hysteresis and spans go along with the four
    // points.
    std::copy(copied.begin(), copied.end(), Record(0).begin());
    return {};
}

}  // namespace t6bs

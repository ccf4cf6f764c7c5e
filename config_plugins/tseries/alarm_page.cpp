// Alarm page (template 5008): one channel's alarm record at a time, its four
// points with type, limit and relay, the relay delay, the hysteresis and the
// spans of the "I" and "D" types; one channel's alarms copied onto others.
#include <string>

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
constexpr int kPoints = 4;
constexpr std::size_t kPointBytes = 4;
constexpr int kTypeIds[kPoints] = {5036, 5038, 5040, 5042};
constexpr int kValueIds[kPoints] = {5017, 5018, 5110, 5112};
constexpr int kRelayIds[kPoints] = {5037, 5039, 5041, 5043};
constexpr int kRelayDelays[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 60, 120, 300, 600, 1200, 1800, 3600};
constexpr int kLongestSpan = 32;
// Limits without a decimals byte of their own have two.
constexpr int kFixedDecimals = 2;

cfg::Options RelayDelays(const AlarmPage& p) {
    const std::string seconds(p.Texts().Text(text::kSeconds));
    const std::string minutes(p.Texts().Text(text::kMinutes));
    cfg::Options options;
    for (const int delay : kRelayDelays)
        options.items.push_back(delay < 60 ? std::to_string(delay) + " " + seconds
                                           : std::to_string(delay / 60) + " " + minutes);
    return options;
}

// 1 s .. 32 s, stored as the seconds.
cfg::Options Spans(const AlarmPage& p) {
    const std::string seconds(p.Texts().Text(text::kSeconds));
    cfg::Options options;
    for (int span = 1; span <= kLongestSpan; ++span) {
        options.items.push_back(std::to_string(span) + seconds);
        options.values.push_back(span);
    }
    return options;
}

cfg::Options Relays(const AlarmPage& p) { return RelayOptions(p.device(), "OFF"); }

template <int i>
bool PointOn(const AlarmPage& p) {
    return p.PointOn(i);
}

template <int i>
void AddPoint(std::vector<Row>& rows, const AlarmLayout& alarm) {
    const int row = 4 + i;
    const std::size_t point = alarm.pointsAt + kPointBytes * i;
    // A limit keeps the decimals typed, fewer when its 16 bits need it.
    const cfg::Field limit =
        alarm.decimalsAt != kAbsent
            ? TypedNumber(Stored::S16, point + 2, alarm.decimalsAt + i)
            : cfg::Field{.show = Show::Number, .type = Stored::S16, .offset = point + 2, .decimals = kFixedDecimals};
    rows.push_back({.id = 0, .kind = ControlKind::Label, .text = LabelId(P, 11 + i), .row = row});
    rows.push_back({.id = kTypeIds[i],
                    .kind = ControlKind::Combo,
                    .row = row,
                    .column = 1,
                    .field = SelectionByte(point, ListId(P, 5036))});
    rows.push_back({.id = kValueIds[i],
                    .kind = ControlKind::NumEdit,
                    .row = row,
                    .column = 2,
                    .field = limit,
                    .enabled = PointOn<i>});
    rows.push_back({.id = kRelayIds[i],
                    .kind = ControlKind::Combo,
                    .row = row,
                    .column = 3,
                    .field = SelectionByte(point + 1),
                    .enabled = PointOn<i>,
                    .options = Relays});
}

}  // namespace

std::vector<Row> AlarmPage::RowsOf(const PageLayout& layout) {
    const AlarmLayout& alarm = layout.alarm;
    std::vector<Row> rows{
        ChannelSelector<AlarmPage>(5032, LabelId(P, 5032)),
        {.id = 5131,
         .kind = ControlKind::Combo,
         .label = LabelId(P, 5131),
         .row = 1,
         .field = SelectionByte(0),
         .options = RelayDelays},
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
    AddPoint<0>(rows, alarm);
    AddPoint<1>(rows, alarm);
    AddPoint<2>(rows, alarm);
    AddPoint<3>(rows, alarm);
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

AlarmPage::AlarmPage(Device& device, std::vector<Row> more)
    : ChannelPage(RowsOf(*device.model().layout), std::move(more), device, 5032) {}

std::pair<std::size_t, std::size_t> AlarmPage::Place(int) const {
    const Records& alarms = Layout().alarm.records;
    return {alarms.Of(Channel()), alarms.bytes};
}

bool AlarmPage::PointOn(int point) const {
    return Record(0)[Layout().alarm.pointsAt + kPointBytes * static_cast<std::size_t>(point)] != 0;
}

cfg::Outcome AlarmPage::Copy() {
    source_ = Channel();
    return {};
}

// The source channel's alarms as they are now.
cfg::Outcome AlarmPage::Paste() {
    if (source_ < 0) return {};
    const Records& alarms = Layout().alarm.records;
    const auto source = image().Bytes(alarms.Of(source_), alarms.bytes);
    const std::vector<uint8_t> copied(source.begin(), source.end());
    std::copy(copied.begin(), copied.end(), Record(0).begin());
    return {};
}

}  // namespace tseries

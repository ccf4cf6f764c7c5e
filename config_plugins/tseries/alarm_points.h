#pragma once
// The relay delays of every alarm page, and the rows of an alarm record's four
// points as every alarm page shows them:
// a point's label, its type, its limit and its relay on a row of its own. The
// limit and the relay take input while the point is on (Page::PointOn); a
// limit keeps the decimals typed where the record keeps them, fewer when its
// 16 bits need it.
#include <string>
#include <vector>

#include "shared_pages.h"
#include "tseries_text_ids.h"

namespace tseries {

struct AlarmPointIds {
    int type, relay, limit;
};
inline constexpr int kAlarmPoints = 4;
inline constexpr AlarmPointIds kAlarmPointIds[kAlarmPoints] = {
    {5036, 5037, 5017}, {5038, 5039, 5018}, {5040, 5041, 5110}, {5042, 5043, 5112}};

// The relay delays, 0 .. 10, 20 and 30 s, then 1 .. 60 Min; the index is stored.
inline constexpr int kRelayDelays[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 60, 120, 300, 600, 1200, 1800, 3600};
template <class Page>
cfg::Options RelayDelays(const Page& p) {
    const std::string seconds(p.Texts().Text(text::kSeconds));
    const std::string minutes(p.Texts().Text(text::kMinutes));
    cfg::Options options;
    for (const int delay : kRelayDelays)
        options.items.push_back(delay < 60 ? std::to_string(delay) + " " + seconds
                                           : std::to_string(delay / 60) + " " + minutes);
    return options;
}

template <class Page, int point>
bool AlarmPointOn(const Page& p) {
    return p.PointOn(point);
}

template <class Page>
cfg::Options AlarmRelays(const Page& p) {
    return RelayOptions(p.device(), "OFF");
}

template <class Page, int point>
void AddAlarmPoint(std::vector<cfg::Control<Page>>& rows, const AlarmLayout& alarm, int row, const AlarmPointIds& ids) {
    constexpr int P = kAlarmPage;
    const std::size_t at = alarm.PointAt(point);
    const cfg::Field limit =
        alarm.decimalsAt != kAbsent
            ? TypedNumber(cfg::Stored::S16, at + 2, alarm.decimalsAt + alarm.decimalsStep * point)
            : cfg::Field{.show = cfg::Show::Number, .type = cfg::Stored::S16, .offset = at + 2, .decimals = 2};
    rows.push_back({.id = 0, .kind = cfg::ControlKind::Label, .text = text::LabelId(P, 11 + point), .row = row});
    rows.push_back({.id = ids.type,
                    .kind = cfg::ControlKind::Combo,
                    .row = row,
                    .column = 1,
                    .field = SelectionByte(at, text::ListId(P, 5036))});
    rows.push_back({.id = ids.limit,
                    .kind = cfg::ControlKind::NumEdit,
                    .row = row,
                    .column = 2,
                    .field = limit,
                    .enabled = AlarmPointOn<Page, point>});
    rows.push_back({.id = ids.relay,
                    .kind = cfg::ControlKind::Combo,
                    .row = row,
                    .column = 3,
                    .field = SelectionByte(at + 1),
                    .enabled = AlarmPointOn<Page, point>,
                    .options = AlarmRelays<Page>});
}

// The four points on rows `firstRow` on.
template <class Page>
void AddAlarmPoints(std::vector<cfg::Control<Page>>& rows, const AlarmLayout& alarm, int firstRow,
                    const AlarmPointIds (&ids)[kAlarmPoints] = kAlarmPointIds) {
    AddAlarmPoint<Page, 0>(rows, alarm, firstRow, ids[0]);
    AddAlarmPoint<Page, 1>(rows, alarm, firstRow + 1, ids[1]);
    AddAlarmPoint<Page, 2>(rows, alarm, firstRow + 2, ids[2]);
    AddAlarmPoint<Page, 3>(rows, alarm, firstRow + 3, ids[3]);
}

}  // namespace tseries

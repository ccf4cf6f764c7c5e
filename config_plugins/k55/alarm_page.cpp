// Alarm page (template 5008): one channel's four alarm points with their
// types, values and relays, its hysteresis and relay delay; a channel's
// whole record can be copied onto another's.
#include <cstdio>

#include "page_controls.h"
#include "pages.h"
#include "text_ids.h"

namespace k55 {
namespace {

using cfg::ControlKind;
using cfg::Show;
using cfg::Stored;
using Row = AlarmPage::Row;
using namespace text;

constexpr int P = tseries::kAlarmPage;
constexpr std::size_t kRecordBytes = 44, kPointBytes = 8, kHysteresis = 34, kDelay = 37;
constexpr int kPoints = 4, kRelays = 4;
constexpr std::size_t PointAt(int point) { return 2 + kPointBytes * static_cast<std::size_t>(point); }

struct PointIds {
    int type, relay, value;
};
constexpr PointIds kShared[kPoints] = {{5036, 5037, 5017}, {5038, 5039, 5018}, {5040, 5041, 5110}, {5042, 5043, 5112}};
constexpr PointIds kOwn[kPoints] = {{5038, 5039, 5017}, {5040, 5041, 5018}, {5042, 5043, 5132}, {5044, 5045, 5139}};

// 0 .. 10, 20 and 30 seconds, then 1 .. 60 minutes; the index is stored.
constexpr int kDelays[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 60, 120, 300, 600, 1200, 1800, 3600};

cfg::Options Delays(const AlarmPage& p) {
    cfg::Options options;
    for (int delay : kDelays) {
        const bool minutes = delay >= 60;
        char item[32];
        std::snprintf(item, sizeof item, "%d %s", minutes ? delay / 60 : delay,
                      std::string(p.Texts().Text(minutes ? tseries::text::kMinutes : tseries::text::kSeconds)).c_str());
        options.items.emplace_back(item);
    }
    return options;
}

template <int point>
bool On(const AlarmPage& p) {
    return p.PointOn(point);
}

template <int point>
void AddPoint(std::vector<Row>& rows, const PointIds& ids) {
    const int row = 3 + point;
    const std::size_t at = PointAt(point);
    rows.push_back({.id = 0, .kind = ControlKind::Label, .text = LabelId(P, 11 + point), .row = row});
    rows.push_back({.id = ids.type,
                    .kind = ControlKind::Combo,
                    .row = row,
                    .column = 1,
                    .field = tseries::SelectionByte(at, ListId(P, 5036))});
    rows.push_back({.id = ids.value,
                    .kind = ControlKind::NumEdit,
                    .row = row,
                    .column = 2,
                    .field = tseries::TypedNumber(Stored::S16, at + 2, at + 4),
                    .enabled = On<point>});
    rows.push_back({.id = ids.relay,
                    .kind = ControlKind::Combo,
                    .row = row,
                    .column = 3,
                    .field = tseries::SelectionByte(at + 1),
                    .enabled = On<point>,
                    .options = [](const AlarmPage&) {
                        cfg::Options options = tseries::TwoDigits(kRelays, "R%02d", 1);
                        options.items.insert(options.items.begin(), "OFF");
                        return options;
                    }});
}

}  // namespace

std::vector<Row> AlarmPage::RowsOf(const K55Form& f) {
    std::vector<Row> rows{
        tseries::ChannelSelector<AlarmPage>(5032, LabelId(P, 5032)),
        {.id = f.Id(5131, 5165),
         .kind = ControlKind::Combo,
         .label = LabelId(P, 5131),
         .column = 2,
         .field = tseries::SelectionByte(kDelay),
         .options = Delays},
        {.id = 5015,
         .kind = ControlKind::NumEdit,
         .label = LabelId(P, 5015),
         .row = 1,
         .field = tseries::Hysteresis(kHysteresis)},
        {.id = 0, .kind = ControlKind::Label, .text = LabelId(P, 1), .row = 2, .column = 1},
        {.id = 0, .kind = ControlKind::Label, .text = LabelId(P, 2), .row = 2, .column = 2},
        {.id = 0, .kind = ControlKind::Label, .text = LabelId(P, 3), .row = 2, .column = 3},
    };
    const PointIds* ids = f.ownIds ? kOwn : kShared;
    AddPoint<0>(rows, ids[0]);
    AddPoint<1>(rows, ids[1]);
    AddPoint<2>(rows, ids[2]);
    AddPoint<3>(rows, ids[3]);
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

AlarmPage::AlarmPage(tseries::Device& device) : ChannelPage(RowsOf(FormOf(device.model())), device, 5032) {}

std::pair<std::size_t, std::size_t> AlarmPage::Place(int) const {
    return {Layout().alarm.records.Of(Channel()), kRecordBytes};
}

bool AlarmPage::PointOn(int point) const { return Record(0)[PointAt(point)] != 0; }

cfg::Outcome AlarmPage::Copy() {
    source_ = Channel();
    return {};
}

// The source's record as it stands now, over the channel shown.
cfg::Outcome AlarmPage::Paste() {
    if (source_ < 0 || source_ >= Count()) return {};
    const auto source = image().Bytes(Layout().alarm.records.Of(source_), kRecordBytes);
    const std::vector<uint8_t> copy(source.begin(), source.end());
    std::copy(copy.begin(), copy.end(), Record(0).begin());
    return {};
}

}  // namespace k55

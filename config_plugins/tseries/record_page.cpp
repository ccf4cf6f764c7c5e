// Record page (template 5007): interval, record type, overwrite, the daily
// backup and the event that starts recording with its object or time window.
#include <cstdio>
#include <optional>

#include "shared_pages.h"
#include "tseries_text_ids.h"

namespace tseries {
namespace {

using cfg::ControlKind;
using cfg::Show;
using cfg::Stored;
using Row = RecordPage::Row;
using text::LabelId;
using text::ListId;
using text::MessageId;

constexpr int P = kRecordPage;
// Control ids of the window's start and end edits, shared by the rows and Show, which must agree
// on them.
constexpr int kFrom = 5160, kTo = 5161;
// Offsets within the record block. Each window time takes three bytes, hour, minute and second: 14
// to 16 and 17 to 19, which ends a 20-byte block exactly.
constexpr std::size_t kTriggerAt = 8, kFromAt = 14, kToAt = 17;
// Stored event values that are the same in each layout; the timer's value is taken from the
// layout's timerEvent instead.
enum Trigger : uint8_t { kAlarm = 1, kRelay = 2 };

// In seconds, the unit that is stored; RecordIntervals turns 60 and above into minutes for
// display.
constexpr int kIntervals[] = {1, 2, 5, 10, 30, 60, 120, 300, 600, 1800};

bool OnAlarm(const RecordPage& p) { return p.ShowsTriggerOf(kAlarm); }
bool OnRelay(const RecordPage& p) { return p.ShowsTriggerOf(kRelay); }
bool OnTimer(const RecordPage& p) { return p.ShowsTriggerOf(p.Layout().record.timerEvent); }

// A one-byte choice at an offset in the record block. Rows that leave optionsId at 0 supply their
// choices through an options function.
constexpr cfg::Field Byte(std::size_t offset, int optionsId = 0) {
    return {.show = Show::Option, .type = Stored::U8, .offset = offset, .optionsId = optionsId};
}

struct TimeOfDay {
    int hour, minute, second;
};

// Applied both to typed times and to stored bytes, which can hold values up to 255.
bool Valid(const TimeOfDay& t) {
    return t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

TimeOfDay StoredTime(const Image& image, std::size_t at) { return {image.U8(at), image.U8(at + 1), image.U8(at + 2)}; }

// "H:MM:SS" (or "H:MM"): a time of day, nothing for any other text.
std::optional<TimeOfDay> ParseTime(std::string_view text) {
    // sscanf needs a terminated string, which a string_view does not promise.
    const std::string copy(text);
    // The zeros supply the seconds when they are not typed: "7:30" fills two parts and gives
    // 7:30:00.
    TimeOfDay t{0, 0, 0};
    // Catches a character behind the seconds: "7:30:15x" fills four parts and is refused.
    char tail;
    const int parts = std::sscanf(copy.c_str(), "%d:%d:%d%c", &t.hour, &t.minute, &t.second, &tail);
    if ((parts != 2 && parts != 3) || !Valid(t)) return std::nullopt;
    return t;
}

// A window time is taken when it is a time of day; otherwise the stored bytes
// stay. The note beside the window asks for a start before the end; the
// instrument takes either.
template <std::size_t at>
cfg::Outcome SetWindowTime(RecordPage& p, std::string_view text) {
    // The offset is a template parameter because a row's edit function receives just the page and
    // the text.
    const std::optional<TimeOfDay> entered = ParseTime(text);
    if (!entered) return {std::string(p.Texts().Text(MessageId(P, 0)))};
    // These edits have no field, so the block's start has to be added here by hand.
    const std::size_t time = p.Layout().record.block.at + at;
    // ParseTime has limited the values to 23 and 59, so the casts to a byte lose nothing. The
    // refusal above returns before the first write, so a time is never half stored.
    p.image().SetU8(time, static_cast<uint8_t>(entered->hour));
    p.image().SetU8(time + 1, static_cast<uint8_t>(entered->minute));
    p.image().SetU8(time + 2, static_cast<uint8_t>(entered->second));
    return {};
}

const Row kHeadRows[] = {
    {.id = 5152, .kind = ControlKind::Combo, .label = LabelId(P, 5152), .field = Byte(4, ListId(P, 5152))},
    {.id = 5153, .kind = ControlKind::Combo, .label = LabelId(P, 5153), .row = 1, .field = Byte(2, ListId(P, 5153))},
    {.id = 5154,
     .kind = ControlKind::Combo,
     .label = LabelId(P, 5154),
     .row = 2,
     .field = {.show = Show::Option, .type = Stored::U16, .offset = 0},
     .options = [](const RecordPage& p) { return p.Intervals(); }},
    {.id = 5155,
     .kind = ControlKind::Check,
     .text = LabelId(P, 5155),
     .row = 3,
     .field = {.show = Show::Check, .type = Stored::U8, .offset = 3}},
};

// The trigger's rows start at 6 because 4 and 5 belong to the backup controls, whether or not the
// layout has them. Controls for the alarm, relay and timer are all present and are hidden or shown
// by the stored event.
const Row kTriggerRows[] = {
    {.id = 5156,
     .kind = ControlKind::Combo,
     .label = LabelId(P, 5156),
     .row = 6,
     .field = Byte(kTriggerAt, ListId(P, 5156))},
    {.id = 5080, .kind = ControlKind::Label, .text = LabelId(P, 5080), .row = 7, .visible = OnAlarm},
    {.id = 5157,
     .kind = ControlKind::Combo,
     .row = 7,
     .column = 1,
     .field = Byte(9),
     .visible = OnAlarm,
     .options = [](const RecordPage& p) { return ChannelOptions(p.device(), true); }},
    {.id = 5158,
     .kind = ControlKind::Combo,
     .row = 7,
     .column = 2,
     .field = Byte(10, ListId(P, 5158)),
     .visible = OnAlarm},
    {.id = 5081, .kind = ControlKind::Label, .text = LabelId(P, 5081), .row = 8, .visible = OnRelay},
    {.id = 5159,
     .kind = ControlKind::Combo,
     .row = 8,
     .column = 1,
     .field = Byte(11),
     .visible = OnRelay,
     .options = [](const RecordPage& p) { return RelayOptions(p.device()); }},
    {.id = 5077, .kind = ControlKind::Label, .text = LabelId(P, 5077), .row = 9, .visible = OnTimer},
    {.id = 5082, .kind = ControlKind::Label, .text = LabelId(P, 5082), .row = 10, .visible = OnTimer},
    {.id = kFrom,
     .kind = ControlKind::Edit,
     .row = 10,
     .column = 1,
     .visible = OnTimer,
     .edit = SetWindowTime<kFromAt>},
    {.id = 5083, .kind = ControlKind::Label, .text = LabelId(P, 5083), .row = 10, .column = 2, .visible = OnTimer},
    {.id = kTo, .kind = ControlKind::Edit, .row = 10, .column = 3, .visible = OnTimer, .edit = SetWindowTime<kToAt>},
    {.id = 5084, .kind = ControlKind::Label, .text = LabelId(P, 5084), .row = 11, .visible = OnTimer},
};

}  // namespace

std::vector<Row> RecordPage::RowsOf(const PageLayout& layout) {
    const RecordLayout& record = layout.record;
    std::vector<Row> rows(std::begin(kHeadRows), std::end(kHeadRows));
    // A layout without a backup hour gets neither combo, and row 4 stays vacant. The minute is the
    // byte right behind the hour.
    if (record.backupHourAt != kAbsent) {
        rows.push_back({.id = 5122,
                        .kind = ControlKind::Combo,
                        .label = LabelId(P, 5122),
                        .row = 4,
                        .field = Byte(record.backupHourAt),
                        .options = [](const RecordPage&) { return TwoDigits(24); }});
        rows.push_back({.id = 5124,
                        .kind = ControlKind::Combo,
                        .label = LabelId(P, 5124),
                        .row = 4,
                        .column = 2,
                        .field = Byte(record.backupHourAt + 1),
                        .options = [](const RecordPage&) { return TwoDigits(60); }});
    }
    if (record.backupDirAt != kAbsent)
        rows.push_back({.id = 5162,
                        .kind = ControlKind::Combo,
                        .label = LabelId(P, 5162),
                        .row = 5,
                        .field = Byte(record.backupDirAt, ListId(P, 5162))});
    rows.insert(rows.end(), std::begin(kTriggerRows), std::end(kTriggerRows));
    return rows;
}

// RowsOf gets the layout from the device, as the page's own Layout() needs the base that is being
// constructed here.
RecordPage::RecordPage(Device& device, std::vector<Row> more)
    : BlockPage(RowsOf(*device.model().layout), std::move(more), device) {}

std::pair<std::size_t, std::size_t> RecordPage::Place(int) const {
    return {Layout().record.block.at, Layout().record.block.bytes};
}

// The raw byte, which may be a number the event list has no entry for.
uint8_t RecordPage::Trigger() const { return image().U8(Layout().record.block.at + kTriggerAt); }

// A stored event that the list does not name leaves the trigger controls as
// they were shown last, all of them before any event was known.
bool RecordPage::ShowsTriggerOf(int event) const {
    // The event is an index into the list: with four entries, a stored 9 leaves shownTrigger_
    // unchanged, so a relay shown before stays shown. The remembered value is updated even though
    // the method is const.
    if (Trigger() < Texts().List(ListId(P, 5156)).size()) shownTrigger_ = Trigger();
    return shownTrigger_ == kEveryTrigger || shownTrigger_ == event;
}

cfg::Options RecordPage::Intervals() const { return RecordIntervals(Texts()); }

// The format must take an int and then a string, the number and its unit.
cfg::Options RecordIntervals(const cfg::TextTable& texts, const char* format) {
    cfg::Options options;
    for (int seconds : kIntervals) {
        char text[32];
        // 30 stays 30 seconds, while 120 becomes 2 minutes and 1800 becomes 30. The listed
        // intervals from 60 up are whole minutes, so the division drops nothing.
        const bool minutes = seconds >= 60;
        std::snprintf(text, sizeof text, format, minutes ? seconds / 60 : seconds,
                      std::string(texts.Text(minutes ? text::kMinutes : text::kSeconds)).c_str());
        options.items.emplace_back(text);
        // The value stays in seconds whatever unit the text shows; 1800 would not fit a byte,
        // hence the two-byte field.
        options.values.push_back(seconds);
    }
    return options;
}

// A stored window time the clock cannot show is shown empty and kept until
// the user enters one.
void RecordPage::Show(cfg::PageView& view) const {
    const std::size_t block = Layout().record.block.at;
    // The window edits have no field to fill them, so their text is set here from the same offsets
    // SetWindowTime writes to.
    for (const auto& [id, at] : {std::pair{kFrom, kFromAt}, std::pair{kTo, kToAt}}) {
        const TimeOfDay t = StoredTime(image(), block + at);
        // Stays empty when the check below fails, for instance for an hour byte of 255; a valid
        // time needs eight characters and the terminator.
        char text[16] = "";
        if (Valid(t)) std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
        view[id].text = text;
    }
}

}  // namespace tseries

// Print page (template 5010): key-triggered printing, and timed printing from
// a start to an optional end time at an interval, of a list or of one
// channel's curve.
#include <cstdio>
#include <ctime>

#include "page_controls.h"
#include "pages.h"
#include "text_ids.h"
#include "timezone/time_zone.h"

namespace k55 {
namespace {

using cfg::ControlKind;
using cfg::Show;
using cfg::Stored;
using Row = PrintPage::Row;
using namespace text;

constexpr int P = tseries::kPrintPage;

// Stored as these minute counts, not as list indexes, in a 16-bit field. Entries from 60 up must
// be whole hours, since the list shows them divided by 60.
constexpr int kIntervals[] = {1, 2, 5, 10, 30, 60, 120, 240, 480, 720, 1440};  // minutes

bool TimedOn(const PrintPage& p) { return p.Timed(); }
bool End(const PrintPage& p) { return p.Timed() && p.EndInUse(); }
bool ChannelChosen(const PrintPage& p) { return p.Timed() && p.Curve(); }

cfg::Options Intervals(const PrintPage& p) {
    cfg::Options options;
    for (int minutes : kIntervals) {
        const bool hours = minutes >= 60;
        char item[32];
        // Pads to two digits: 5 minutes begins with "05" and 120 minutes with "02", followed by
        // the unit's text. The std::string gives %s its terminating zero and lives until the call
        // ends.
        std::snprintf(item, sizeof item, "%.2d%s", hours ? minutes / 60 : minutes,
                      std::string(p.Texts().Text(hours ? kHours : tseries::text::kMinutes)).c_str());
        options.items.emplace_back(item);
        options.values.push_back(minutes);
    }
    return options;
}

// The PC's local date and time of a UTC time, as typed back.
std::string DateTimeText(int64_t utc) {
    const std::time_t t = static_cast<std::time_t>(utc);
    std::tm local{};
    char text[32] = "";
    // A time that localtime_r can't convert leaves the text empty.
    if (localtime_r(&t, &local) != nullptr) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// Reads a PC-local date and time and returns it as UTC seconds, or nothing if the text is
// malformed or names no real date.
std::optional<int64_t> ParseDateTime(std::string_view text) {
    std::tm local{};
    char tail;
    const std::string copy(text);
    // The trailing %c catches leftover text: "2024-01-05 10:00:00x" converts seven items instead
    // of six and is refused.
    if (std::sscanf(copy.c_str(), "%d-%d-%d %d:%d:%d%c", &local.tm_year, &local.tm_mon, &local.tm_mday, &local.tm_hour,
                    &local.tm_min, &local.tm_sec, &tail) != 6)
        return std::nullopt;
    // Checked before mktime, which would turn 10:00:75 into 10:01:15 on the same day, a change the
    // later date comparison can't see.
    if (local.tm_hour < 0 || local.tm_hour > 23 || local.tm_min < 0 || local.tm_min > 59 || local.tm_sec < 0 ||
        local.tm_sec > 59)
        return std::nullopt;
    // Keeps the month as typed, 1 to 12, hence the "- 1" when it is compared below.
    const std::tm typed = local;
    local.tm_year -= 1900;
    local.tm_mon -= 1;
    // Lets mktime decide whether daylight saving applies on that date.
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    // mktime carries a day 32 into the next month: such a date is refused.
    if (t == static_cast<std::time_t>(-1) || local.tm_mday != typed.tm_mday || local.tm_mon != typed.tm_mon - 1)
        return std::nullopt;
    return static_cast<int64_t>(t);
}

}  // namespace

// Control ids depend on the form, while labels and lists are looked up by the shared ids. The two
// time rows have no field: Show fills their text and SetTime stores it, so their ids must match
// those in Show.
std::vector<Row> PrintPage::RowsOf(const PageLayout& layout) {
    const K55Form& f = FormOf(layout);
    const PrintPlaces& at = PrintPlacesOf(f);
    std::vector<Row> rows{
        Check<PrintPage>(f.Id(5118, 5157), LabelId(P, 5118), 0, 2),
        Check<PrintPage>(f.Id(5120, 5159), LabelId(P, 5120), 1, 3),
        {.id = f.Id(5109, 5130),
         .kind = ControlKind::Edit,
         .label = LabelId(P, 5109),
         .row = 2,
         .enabled = TimedOn,
         .edit = [](PrintPage& p, std::string_view text) { return p.SetTime(&PrintPlaces::start, text); }},
        Check<PrintPage>(f.Id(5121, 5161), LabelId(P, 5121), 3, at.endInUse, TimedOn),
        {.id = f.Id(5111, 5137),
         .kind = ControlKind::Edit,
         .label = LabelId(P, 5111),
         .row = 4,
         .enabled = End,
         .edit = [](PrintPage& p, std::string_view text) { return p.SetTime(&PrintPlaces::end, text); }},
        Combo<PrintPage>(f.Id(5113, 5144), LabelId(P, 5113), 5, 0, tseries::SelectionByte(at.mode, ListId(P, 5113)),
                         nullptr, TimedOn),
        Combo<PrintPage>(
            f.Id(5114, 5147), LabelId(P, 5114), 6, 0, tseries::SelectionByte(at.channel),
            [](const PrintPage& p) { return tseries::ChannelOptions(p.device(), true); }, ChannelChosen),
        Combo<PrintPage>(f.Id(5115, 5152), LabelId(P, 5115), 7, 0,
                         {.show = Show::Option, .type = Stored::U16, .offset = at.interval}, Intervals, TimedOn),
    };
    // These ids bypass Id(), so a form with its own ids needs them mapped before it turns this
    // fact on.
    if (f.printBlankAndType) {
        rows.push_back(Check<PrintPage>(5119, LabelId(P, 5119), 8, at.blank));
        rows.push_back(
            Combo<PrintPage>(5116, LabelId(P, 5123), 9, 0, tseries::SelectionByte(at.type, ListId(P, 5123))));
    }
    return rows;
}

PrintPage::PrintPage(tseries::Device& device) : BlockPage(RowsOf(*device.model().layout), {}, device) {}

// The page has a single record, the whole print block, so the index is ignored.
std::pair<std::size_t, std::size_t> PrintPage::Place(int) const {
    return {Layout().print.block.at, Layout().print.block.bytes};
}

// Byte 3 is the check box of row 1 and lies at the same place in both print forms, unlike the end
// flag and mode.
bool PrintPage::Timed() const { return Record(0)[3] != 0; }
bool PrintPage::EndInUse() const { return Record(0)[PrintPlacesOf(FormOf(Layout())).endInUse] != 0; }
bool PrintPage::Curve() const { return Record(0)[PrintPlacesOf(FormOf(Layout())).mode] == 1; }

// The block holds instrument-local seconds: 64-bit in the long form, a 32-bit
// unsigned count in the short one.
void PrintPage::Show(cfg::PageView& view) const {
    const K55Form& form = FormOf(Layout());
    const PrintPlaces& places = PrintPlacesOf(form);
    for (const auto& [id, time] : {std::pair{form.Id(5109, 5130), places.start}, {form.Id(5111, 5137), places.end}}) {
        const std::size_t at = Layout().print.block.at + time;
        // The short form is read unsigned before widening, so a count above 2147483647 doesn't
        // turn negative.
        const int64_t local = form.longPrint ? image().Get<int64_t>(at) : image().Get<uint32_t>(at);
        view[id].text = DateTimeText(tz::LocalToUtcTimeUnfloored(local));
    }
}

// The member pointer names the start or end field, and the model's form supplies its offset. The
// typed text goes from PC-local time to UTC and then to instrument-local seconds, the reverse of
// Show.
cfg::Outcome PrintPage::SetTime(std::size_t PrintPlaces::*time, std::string_view text) {
    const K55Form& form = FormOf(Layout());
    const std::optional<int64_t> utc = ParseDateTime(text);
    // Unreadable text becomes -1, so the check below refuses it together with times before 1970.
    const int64_t local = utc ? tz::UtcToLocalTime(*utc) : -1;
    // The short form holds at most 4294967295; a larger value would be cut by the cast in
    // SetPrintTime. A refusal returns the message and leaves the image unchanged.
    if (local < 0 || (!form.longPrint && local > UINT32_MAX)) return {std::string(Texts().Text(MessageId(P, 0)))};
    SetPrintTime(image(), form, Layout().print.block.at + PrintPlacesOf(form).*time, local);
    return {};
}

}  // namespace k55

/*
 * Works on the shift table straight in the image and keeps no copy, so a read after an edit sees
 * the new bytes. SetStart collects the starts in use and asks ShiftStartFits before it writes,
 * while Show derives each row's end from the start of the next shift.
 */
#include "report_shifts.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "shift_order.h"

namespace tseries {

int ReportShifts::Count() const {
    return std::clamp<int>(image_.U8(block_ + place_.count), kFewestShifts, kMostShifts);
}

std::optional<int> ReportShifts::Start(int shift) const {
    const int hour = image_.U8(StartAt(shift)), minute = image_.U8(StartAt(shift) + 1);
    if (hour > 23 || minute > 59) return std::nullopt;
    return 60 * hour + minute;
}

cfg::Outcome ReportShifts::SetStart(int shift, int hour, int minute, const cfg::TextTable& texts) {
    const std::size_t at = StartAt(shift);
    if (hour >= 24 || minute >= 60) return {};
    // A negative half keeps the stored byte: with 08:30 stored, hour 9 and minute -1 give 09:30.
    const uint8_t newHour = static_cast<uint8_t>(hour >= 0 ? hour : image_.U8(at));
    const uint8_t newMinute = static_cast<uint8_t>(minute >= 0 ? minute : image_.U8(at + 1));
    if (newHour <= 23 && newMinute <= 59) {
        std::vector<int> starts;
        for (int s = 0; s < Count(); ++s) {
            const std::optional<int> start = s == shift ? std::optional<int>(60 * newHour + newMinute) : Start(s);
            // An unreadable start of another shift leaves the list short, so the size test below
            // skips the order check and the edit is stored.
            if (!start) break;
            starts.push_back(*start);
        }
        if (starts.size() == static_cast<std::size_t>(Count()) && !ShiftStartFits(starts, shift))
            return {std::string(texts.Text(text::MessageId(kReportPage, 0)))};
    }
    image_.SetU8(at, newHour);
    image_.SetU8(at + 1, newMinute);
    return {};
}

cfg::Outcome ReportShifts::SetTag(int shift, std::string_view text) {
    if (shift < Count()) image_.SetText(TagAt(shift), place_.tagBytes, place_.tagBytes - 1, text);
    return {};
}

void ReportShifts::Show(cfg::PageView& view, ShiftRows ids) const {
    const int count = Count();
    for (int s = 0; s < kMostShifts; ++s) {
        view[ids[s].tag].text = image_.Text(TagAt(s), place_.tagBytes);
        // The last shift in use ends where shift 0 starts: with three shifts, row 2 reads (2 + 1)
        // % 3 = 0. Count is at least 2, so the modulo has no zero divisor.
        const std::optional<int> next = Start((s + 1) % count);
        char to[16] = "--:--";
        if (next) std::snprintf(to, sizeof to, "%02d:%02d", *next / 60, *next % 60);
        view[ids[s].to].text = s < count ? to : "";
    }
}

cfg::Options ShiftCountOptions() {
    cfg::Options options;
    for (int n = kFewestShifts; n <= kMostShifts; ++n) {
        options.items.push_back(std::to_string(n));
        options.values.push_back(n);
    }
    return options;
}

}  // namespace tseries

/*
 * Computes the report table from a file's header values and a callback that reads one channel at
 * one time. FillReport makes the columns, checks the range and then adds, for each chosen channel,
 * a title row, value rows and a total row. Hourly and shift reports share FillPeriods, which
 * follows a PeriodPlan from HourlyPlan or ShiftPlan; other types go to FillDailyMonthly. Days and
 * hours are worked out in wall time and become instants just before a value is read, so a clock
 * change does not move later cells to other columns.
 */
#include "tools/accumulation/report_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "analyzer_blocks.h"
#include "text/date_time_text.h"
#include "text/text_hooks.h"
#include "tools/accumulation/accumulation_texts.h"
#include "tools/accumulation/local_calendar.h"
#include "tools/open_preview/preview_texts.h"
#include "views/dialogs/dialog_texts.h"
#include "views/dialogs/time_range.h"
#include "views/document/document_texts.h"

namespace accumulation {
namespace {

constexpr int64_t kHour = 3600;

struct MonthIndex {
    int year;
    int month;
};

// The month comes from wall time, so an instant close to midnight falls in the month that the
// clock shows.
MonthIndex MonthOf(int64_t instant) {
    const CivilDate date = CivilFromDays(DayOfWall(WallOf(instant)));
    return {date.year, date.month};
}

// Counts both end months: 2023-11 to 2024-02 gives 24290 - 24287 + 1 = 4. A start in a later month
// than the end gives zero or less.
int MonthCount(int64_t start, int64_t end) {
    const MonthIndex a = MonthOf(start);
    const MonthIndex b = MonthOf(end);
    return (b.year * 12 + b.month) - (a.year * 12 + a.month) + 1;
}

// The zero-based month lets the division carry the year: 2023-11 and 3 steps give 13, hence year
// 2023 + 1 and month 13 % 12 + 1 = 2. The sum must not be negative, because division truncates
// towards zero.
MonthIndex MonthAfter(MonthIndex first, int steps) {
    const int zeroBased = first.month - 1 + steps;
    return {first.year + zeroBased / 12, zeroBased % 12 + 1};
}

std::string MonthCaption(MonthIndex m) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d", m.year, m.month);
    return text;
}

// JUQ files name channels by letter, and others number them from 1.
std::string ChannelTitle(const ReportFileInfo& info, int channel) {
    if (info.juq) return channel == 0 ? "P" : channel == 1 ? "Q" : "S";
    return views::FormatNumbers(AccumulationString(kTextChannel), {channel + 1});
}

// One channel's rows, appended to the table as they are made.
class ChannelRows {
public:
    // Keeps references to the reader and the table, so both must outlive this object. The scale
    // for 2 decimals is 100.
    ChannelRows(const ReportFileInfo& info, const ValueReader& read, int channel, ReportTable& table)
        : read_(read),
          channel_(channel),
          decimals_(info.decimals),
          scale_(std::pow(10.0, info.decimals)),
          table_(table) {}

    // The row gets one empty cell per column and the label goes into cell 0, so the columns must
    // be in the table first. The returned reference holds until the next NewRow, which can move
    // the rows in memory.
    ReportRow& NewRow(std::string label) {
        table_.rows.emplace_back(table_.columns.size());
        table_.rows.back()[0] = std::move(label);
        return table_.rows.back();
    }

    // The reading at the time into the cell; a failed read leaves it empty.
    void Fill(ReportRow& row, size_t column, int64_t time, double& total) {
        double raw = 0;
        if (!read_(channel_, time, &raw)) return;
        // A raw reading of 12345 with 2 decimals is 123.45. The total adds this number and not its
        // rounded text.
        const double value = raw / scale_;
        if (column < row.size()) row[column] = NumberText(value, decimals_);
        total += value;
    }

    // Cell 0 holds the label, so total i goes into cell i + 1; totals beyond the row's cells are
    // dropped.
    void TotalRow(const std::vector<double>& totals) {
        ReportRow& row = NewRow(AccumulationString(kTextTotal));
        for (size_t i = 0; i < totals.size() && i + 1 < row.size(); ++i) row[i + 1] = NumberText(totals[i], decimals_);
    }

    void EmptyRow() { NewRow({}); }

private:
    const ValueReader& read_;
    const int channel_;
    const int decimals_;
    const double scale_;
    ReportTable& table_;
};

std::string DateLabel(int64_t instant) { return app_text::FormatDateText(instant, false); }

// Hourly, 8-hour and 12-hour reports: report days of `columns` cells, cell k
// at the wall time slot(day, k). The first row starts at `firstColumn` of
// `firstDay`; a row is made only while its first cell's time is not after end,
// and a cell is filled only while its time is not after end.
struct PeriodPlan {
    int columns = 24;
    int64_t firstDay = 0;
    // Cells count from 1, because cell 0 of a row is its label.
    int firstColumn = 1;
    std::function<int64_t(int64_t day, int column)> slotWall;
    std::function<int64_t(int64_t day)> labelTime;  // a row is labelled with the date of this time
};

// Makes one row per report day and keeps one total over them, which lands in column 1. The total
// row and the empty row after it are added even when no value row was made.
void FillPeriods(const PeriodPlan& plan, int64_t end, ChannelRows& rows) {
    double total = 0;
    // A bound for the loop with room beyond the end's day; the comparisons with end are what stops
    // it.
    const int64_t lastDay = DayOfWall(WallOf(end)) + 2;
    int column = plan.firstColumn;
    // The first row may start in a later column, and the increment sets the following rows back to
    // column 1.
    for (int64_t day = plan.firstDay; day <= lastDay; ++day, column = 1) {
        // The cursor: the row's first time that the clock shows.
        std::optional<int64_t> cursor;
        // InstantOf gives nothing for a wall time that the clock skips, so the search moves on to
        // the next cell.
        for (int k = column; k <= plan.columns && !cursor; ++k) cursor = InstantOf(plan.slotWall(day, k));
        if (!cursor || *cursor > end) break;
        ReportRow& row = rows.NewRow(DateLabel(plan.labelTime(day)));
        bool passedEnd = false;
        for (int k = column; k <= plan.columns; ++k) {
            const std::optional<int64_t> time = InstantOf(plan.slotWall(day, k));
            // A skipped time leaves its cell empty, and the later cells keep their columns.
            if (!time) continue;
            if (*time > end) {
                passedEnd = true;
                break;
            }
            rows.Fill(row, static_cast<size_t>(k), *time, total);
        }
        // Times grow along a row and from one day to the next, so later rows lie after the end
        // too.
        if (passedEnd) break;
    }
    rows.TotalRow({total});
    rows.EmptyRow();
}

// Cell k lies k hours into the day plus the start's minutes and seconds: a start at 05:30 begins
// in column 5 and goes on with 06:30. The hour after midnight belongs to the day before as hour
// 24, so a start at 00:30 begins in column 24 of the previous day, which is the same instant.
PeriodPlan HourlyPlan(int64_t start) {
    const int64_t wall = WallOf(start);
    const int64_t day0 = DayOfWall(wall);
    const int64_t ofDay = wall - day0 * kSecondsPerDay;
    const int hs = static_cast<int>(ofDay / kHour);
    const int64_t pastHour = ofDay % kHour;
    PeriodPlan plan;
    plan.columns = 24;
    plan.firstDay = hs == 0 ? day0 - 1 : day0;
    plan.firstColumn = hs == 0 ? 24 : hs;
    // Noon is far enough from midnight that a clock change does not move the label to another
    // date.
    plan.labelTime = [](int64_t day) { return InstantNear(day * kSecondsPerDay + 12 * kHour); };
    plan.slotWall = [pastHour](int64_t day, int k) { return day * kSecondsPerDay + k * kHour + pastHour; };
    return plan;
}

// The shift of an hour of the day: 0 up to H, j up to H + j x length, else
// the count of shifts.
int ShiftIndex(int hourOfDay, int settlement, int shiftHours, int shifts) {
    for (int j = 0; j < shifts; ++j) {
        // With H = 8 and shifts of 8 hours, hour 8 gives 0, hour 9 gives 1 and hour 17 gives 2.
        if (hourOfDay <= settlement + j * shiftHours) return j;
    }
    // Reached when the hour lies after the last bound: with H = 0 and shifts of 8 hours that bound
    // is 16, so hour 17 gives 3.
    return shifts;
}

// Cell k is read where shift k ends, at settlement + k x length hours. With settlement 8 and
// 8-hour shifts, a start at 10:00 has index 1 and begins at 16:00. A start at 08:00 has index 0
// and becomes column 3 of the day before: 8 + 24 = 32 hours in, which is 08:00 again. Unlike
// HourlyPlan, this does not carry the start's minutes into the cells.
PeriodPlan ShiftPlan(int64_t start, int settlement, int shiftHours) {
    const int shifts = 24 / shiftHours;
    const int64_t wall = WallOf(start);
    const int64_t day0 = DayOfWall(wall);
    const int hs = static_cast<int>((wall - day0 * kSecondsPerDay) / kHour);
    const int s0 = ShiftIndex(hs, settlement, shiftHours, shifts);
    PeriodPlan plan;
    plan.columns = shifts;
    plan.firstDay = s0 == 0 ? day0 - 1 : day0;
    plan.firstColumn = s0 == 0 ? shifts : s0;
    plan.slotWall = [settlement, shiftHours](int64_t day, int k) {
        return day * kSecondsPerDay + (settlement + int64_t{k} * shiftHours) * kHour;
    };
    // Every row of a report day, the first one too, carries the date on
    // which its first shift ends.
    plan.labelTime = [slot = plan.slotWall](int64_t day) { return InstantNear(slot(day, 1)); };
    return plan;
}

// Rows are days of the month and columns are months, so 31 rows are made whatever the range.
// Unlike in FillPeriods, each month has its own total.
void FillDailyMonthly(const ReportFileInfo& info, int64_t start, int64_t end, ChannelRows& rows) {
    const CivilDate first = CivilFromDays(DayOfWall(WallOf(start)));
    const int months = std::min(MonthCount(start, end), kMaxMonthColumns);
    // The value of a day is read at a later midnight: for 5 March at 00:00 on 6 March when the
    // settlement hour is 0, otherwise at 00:00 on 7 March.
    const int laterDays = info.hour == 0 ? 1 : 2;
    // A negative month count would turn into a huge size, hence the lower bound of 0.
    std::vector<double> totals(static_cast<size_t>(std::max(months, 0)), 0.0);
    for (int d = 1; d <= 31; ++d) {
        ReportRow& row = rows.NewRow(std::to_string(d));
        for (int i = 0; i < months; ++i) {
            // The first month begins on the start's day, and its earlier days stay empty.
            if (i == 0 && d < first.day) continue;
            const MonthIndex m = MonthAfter({first.year, first.month}, i);
            if (d > DaysInMonth(m.year, m.month)) continue;
            // The day can run past the month, as in 31 + 2 = 33, so DaysFromCivil has to count on
            // into the next one.
            const int64_t valueTime = InstantNear(DaysFromCivil(m.year, m.month, d + laterDays) * kSecondsPerDay);
            if (valueTime > end) continue;
            rows.Fill(row, static_cast<size_t>(i) + 1, valueTime, totals[static_cast<size_t>(i)]);
        }
    }
    rows.EmptyRow();
    rows.TotalRow(totals);
    rows.EmptyRow();
}

}  // namespace

// Caps the channel count at kMaxChannels. The extension must match in capitals, without a dot, for
// the file to count as JUQ.
ReportFileInfo InfoFromHeader(const _tagReportHeader& header, const std::string& fileExtension) {
    ReportFileInfo info;
    info.alias = app_text::FormatStrDown2Up(header.Alias, sizeof header.Alias, std::string());
    info.channelCount = std::min<int>(header.ChannelCount, kMaxChannels);
    info.type = header.ReportType;
    info.hour = header.SettlementHour;
    info.decimals = header.ReportParam;
    info.firstTime = header.FirstTime;
    info.lastTime = header.LastTime;
    info.juq = fileExtension == "JUQ";
    return info;
}

ReportHeaderTexts HeaderTexts(const ReportFileInfo& info) {
    using namespace tools::open_preview;
    ReportHeaderTexts texts;
    texts.range =
        app_text::FormatDateTimeText(info.firstTime, false) + "\n" + app_text::FormatDateTimeText(info.lastTime, false);
    texts.alias = info.alias;
    texts.settlement = views::FormatNumbers(AccumulationString(kTextHour), {info.hour});
    // Types other than the three named here read as daily-monthly, the same fallback as in
    // ReportColumns and FillReport.
    const int typeText = info.type == kHourly    ? kTextHourly
                         : info.type == kShift8  ? kTextShift8
                         : info.type == kShift12 ? kTextShift12
                                                 : kTextDailyMonthly;
    texts.type = AccumulationString(typeText);
    return texts;
}

// The order of the columns must match the cell numbers that the fill functions write to. The range
// matters for the month columns alone.
std::vector<ReportColumn> ReportColumns(const ReportFileInfo& info, int64_t start, int64_t end) {
    const std::string hour = AccumulationString(kTextHour);
    const std::string pair = AccumulationString(kTextHourPair);
    std::vector<ReportColumn> columns;
    const int h = info.hour;
    if (info.type == kHourly) {
        columns.push_back({AccumulationString(kTextDateColumn), 80});
        // The hours wrap at midnight: settlement hour 8 gives 9 for k = 1 and 0 for k = 16.
        for (int k = 1; k <= 24; ++k) columns.push_back({views::FormatNumbers(hour, {(h + k) % 24}), 60});
    } else if (info.type == kShift8 || info.type == kShift12) {
        const int length = info.type == kShift8 ? 8 : 12;
        columns.push_back({AccumulationString(kTextDateColumn), 80});
        for (int k = 1; k <= 24 / length; ++k) {
            // The hours at which the shift begins and ends: settlement 8 and length 8 give 8 and
            // 16, then 16 and 0, then 0 and 8.
            columns.push_back({views::FormatNumbers(pair, {(h + length * (k - 1)) % 24, (h + length * k) % 24}),
                               length == 8 ? 100 : 120});
        }
    } else {
        columns.push_back({AccumulationString(kTextDateColumn), 75});
        const MonthIndex first = MonthOf(start);
        for (int i = 0; i < MonthCount(start, end); ++i) columns.push_back({MonthCaption(MonthAfter(first, i)), 60});
    }
    return columns;
}

// Returns 0 for a range that can be filled, otherwise the id of the text that tells the problem.
int CheckReportRange(const ReportFileInfo& info, int64_t start, int64_t end) {
    using views::dialogs::RangeError;
    switch (views::dialogs::CheckTimeRange(start, end, info.firstTime, info.lastTime)) {
        case RangeError::StartAfterEnd: return views::dialogs::kTextStartAfterEnd;
        case RangeError::StartBeforeFirst: return views::dialogs::kTextStartOutOfRange;
        case RangeError::EndAfterLast: return views::dialogs::kTextEndOutOfRange;
        case RangeError::None: break;
    }
    if (info.type >= kDailyMonthly && MonthCount(start, end) > kMaxMonthColumns) return kTextTooManyMonths;
    return 0;
}

// A refused range gives the captions without rows. A channel beyond the end of channelOn counts as
// on.
ReportTable FillReport(const ReportFileInfo& info, int64_t start, int64_t end, const std::vector<bool>& channelOn,
                       const ValueReader& read) {
    ReportTable table;
    table.columns = ReportColumns(info, start, end);
    if (CheckReportRange(info, start, end) != 0) return table;
    for (int channel = 0; channel < std::min(info.channelCount, kMaxChannels); ++channel) {
        if (static_cast<size_t>(channel) < channelOn.size() && !channelOn[static_cast<size_t>(channel)]) continue;
        ChannelRows rows(info, read, channel, table);
        rows.NewRow(ChannelTitle(info, channel));
        if (info.type == kHourly) {
            FillPeriods(HourlyPlan(start), end, rows);
        } else if (info.type == kShift8 || info.type == kShift12) {
            FillPeriods(ShiftPlan(start, info.hour, info.type == kShift8 ? 8 : 12), end, rows);
        } else {
            FillDailyMonthly(info, start, end, rows);
        }
    }
    return table;
}

std::string NumberText(double number, int decimals) {
    // The first call measures the text so that a long number is not cut: 1.5 with 2 decimals
    // measures 4 and becomes "1.50".
    const int size = std::snprintf(nullptr, 0, "%.*f", decimals, number);
    std::string text(static_cast<size_t>(std::max(size, 0)), '\0');
    // The one extra character is the terminator, which falls on the string's own closing zero.
    std::snprintf(text.data(), text.size() + 1, "%.*f", decimals, number);
    return text;
}

}  // namespace accumulation

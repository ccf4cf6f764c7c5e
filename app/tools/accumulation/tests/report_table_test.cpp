// The accumulation tables: whole tables against a reference worked out
// independently by local time (accumulation_reference.py) in a zone with
// daylight saving, the placements the report's users rely on, and the ranges
// it refuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>

#include "run_python.h"
#include "scoped_time_zone.h"
#include "text/date_time_text.h"
#include "tools/accumulation/accumulation_texts.h"
#include "tools/accumulation/local_calendar.h"
#include "tools/accumulation/report_table.h"
#include "tools/open_preview/preview_texts.h"
#include "views/dialogs/dialog_texts.h"

namespace accumulation {
namespace {

// The readings the reference makes up too: none at some hours, so that
// failed reads show.
bool MadeUpReading(int channel, int64_t time, double* value) {
    // Channel 0 fails in hours 7, 18 and 29 counted from the epoch, and channel 1 an hour earlier
    // each time. As 11 does not divide 24, the gaps move to other columns from day to day. A
    // change here must be made in the reference script too.
    if (((time / 3600) + channel) % 11 == 7) return false;
    *value = static_cast<double>(((time / 60) * 37 + channel * 1000) % 100003);
    return true;
}

// Every test starts with the clock of Berlin, which zone_ sets when the fixture is constructed,
// before SetUp runs.
class ReportTables : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app_text::RegisterTextTable(AccumulationTexts()));
        ASSERT_TRUE(app_text::RegisterTextTable(tools::open_preview::OpenPreviewTexts()));
        ASSERT_TRUE(app_text::RegisterTextTable(views::dialogs::ViewDialogTexts()));
    }

    // Local and Reference assume Berlin, so a test that switches to another zone must not use them
    // afterwards.
    static void UseZone(const char* zone) { testing_support::ScopedTimeZone::Use(zone); }

    // The instant the Berlin clock shows y-m-d h:00 (never in a gap here).
    static int64_t Local(int y, int m, int d, int h, int minute = 0) {
        // The clock time is first counted in days of 86400 seconds, then InstantOf turns it into
        // the instant; 2026-06-10 10:00 becomes 08:00 UTC, as summer time is two hours ahead. The
        // result is dereferenced unchecked, so the clock must really show that time.
        return *InstantOf(DaysFromCivil(y, m, d) * kSecondsPerDay + h * 3600 + minute * 60);
    }

    // Writes the table in the form the script prints: a line of captions, then a line per row with
    // tabs between the cells. Empty cells keep their tabs, so a reading in the wrong column
    // changes the text.
    static std::string AsText(const ReportTable& table) {
        std::string text;
        for (size_t i = 0; i < table.columns.size(); ++i) text += (i ? "\t" : "") + table.columns[i].caption;
        text += "\n";
        for (const ReportRow& row : table.rows) {
            for (size_t i = 0; i < row.size(); ++i) text += (i ? "\t" : "") + row[i];
            text += "\n";
        }
        return text;
    }

    // Runs the reference script and returns what it prints. The arguments go by position, and off
    // lists the channels left out, the opposite of the flags FillReport takes. The record times
    // are not passed, so the range has to be one that the file's times allow.
    static std::string Reference(const ReportFileInfo& info, int64_t start, int64_t end, std::vector<int> off) {
        std::ifstream in(ACCUMULATION_REFERENCE);
        const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> args{"Europe/Berlin",
                                      std::to_string(info.type),
                                      std::to_string(info.hour),
                                      std::to_string(info.decimals),
                                      std::to_string(info.channelCount),
                                      info.juq ? "1" : "0",
                                      std::to_string(start),
                                      std::to_string(end)};
        for (int channel : off) args.push_back(std::to_string(channel));
        const testing_support::PythonResult result = testing_support::RunPython(script, args);
        EXPECT_EQ(result.exitCode, 0) << result.output;
        return result.output;
    }

    static ReportFileInfo Info(int type, int hour, int64_t first, int64_t last) {
        ReportFileInfo info;
        info.channelCount = 3;
        info.type = type;
        info.hour = hour;
        info.decimals = 2;
        info.firstTime = first;
        info.lastTime = last;
        return info;
    }

    testing_support::ScopedTimeZone zone_{"Europe/Berlin"};
};

// The loops compare 52 tables: four settlement hours, each with three shift ranges for types 0, 1
// and 2 and two month ranges for types 3 and 7.
TEST_F(ReportTables, EveryTypeAndSettlementHourAcrossMonthEndsAndClockChangesAsTheReferenceHasThem) {
    // The reference writes dates as the C locale does.
    ASSERT_EQ(app_text::FormatDateText(Local(2026, 3, 29, 12), false), "2026-03-29");
    struct Range {
        int64_t start, end;
    };
    // Over the end of March (clocks forward on the 29th) and of October
    // (clocks back on the 25th); the daily report over months around both.
    const Range shifts[] = {{Local(2026, 3, 27, 10), Local(2026, 4, 2, 5)},
                            {Local(2026, 10, 23, 0), Local(2026, 11, 1, 23)},
                            {Local(2026, 3, 28, 21, 30), Local(2026, 3, 30, 4, 15)}};
    const Range months[] = {{Local(2026, 2, 20, 10), Local(2026, 5, 10, 5)},
                            {Local(2026, 10, 1, 0), Local(2026, 12, 31, 23)}};
    for (int hour : {0, 8, 20, 23}) {
        // Type 7 stands for the types above 3, which count as daily and monthly too.
        for (int type : {0, 1, 2, 3, 7}) {
            for (const Range& range : type >= 3 ? std::vector<Range>(std::begin(months), std::end(months))
                                                : std::vector<Range>(std::begin(shifts), std::end(shifts))) {
                // Record times reaching 40 days past both ends keep the range valid.
                const ReportFileInfo info = Info(type, hour, range.start - 86400 * 40, range.end + 86400 * 40);
                const std::vector<bool> on{true, false, true};
                const ReportTable table = FillReport(info, range.start, range.end, on, MadeUpReading);
                EXPECT_EQ(AsText(table), Reference(info, range.start, range.end, {1}))
                    << "type " << type << " hour " << hour << " from " << range.start;
            }
        }
    }
    ReportFileInfo juq = Info(1, 8, 0, Local(2027, 1, 1, 0));
    juq.channelCount = 4;
    juq.juq = true;
    const int64_t start = Local(2026, 10, 24, 9), end = Local(2026, 10, 27, 9);
    EXPECT_EQ(AsText(FillReport(juq, start, end, {true, true, true, true}, MadeUpReading)),
              Reference(juq, start, end, {}));
}

// Cells of a table by row label and column, for the placement cases.
std::map<std::pair<std::string, std::string>, std::string> Cells(const ReportTable& table) {
    // Keyed by label and caption, so rows of a second channel would overwrite those of the first;
    // the callers use one channel. Empty cells are left out, so count() tells whether a cell is
    // filled.
    std::map<std::pair<std::string, std::string>, std::string> cells;
    for (const ReportRow& row : table.rows) {
        for (size_t i = 1; i < row.size(); ++i) {
            if (!row[i].empty()) cells[{row[0], table.columns[i].caption}] = row[i];
        }
    }
    return cells;
}

// Which columns of each data row hold a value.
std::vector<std::vector<size_t>> FilledColumns(const ReportTable& table) {
    // One entry per table row, the title, total and empty rows included, so an index here is the
    // same as in table.rows. Column 0 is the label and is skipped.
    std::vector<std::vector<size_t>> filled;
    for (const ReportRow& row : table.rows) {
        std::vector<size_t> columns;
        for (size_t i = 1; i < row.size(); ++i) {
            if (!row[i].empty()) columns.push_back(i);
        }
        filled.push_back(columns);
    }
    return filled;
}

// Both ends are included: Span(10, 24) is 15 columns.
std::vector<size_t> Span(size_t from, size_t to) {
    std::vector<size_t> span;
    for (size_t i = from; i <= to; ++i) span.push_back(i);
    return span;
}

// Never fails, so an empty cell means that no reading was placed there. Every fifth whole hour
// gives 0, which still has to show as text and count as filled.
bool Always(int, int64_t time, double* value) {
    *value = static_cast<double>(time % 1000);
    return true;
}

// Both ends of the range are read: 15 hours on the first day, 24 on the second and 5 on the third.
// Midnight goes in column 24 of the day that ends with it. The empty flags leave the channel on.
TEST_F(ReportTables, HourlyRowsRunFromTheStartHourToTheEndHour) {
    ReportFileInfo info = Info(0, 0, Local(2026, 6, 1, 0), Local(2026, 6, 30, 0));
    info.channelCount = 1;
    // 10:00 on one day to 05:00 two days later.
    ReportTable table = FillReport(info, Local(2026, 6, 10, 10), Local(2026, 6, 12, 5), {}, Always);
    ASSERT_EQ(table.rows.size(), 6u);  // title, three days, total, empty
    EXPECT_EQ(table.rows[0][0], "通道1");
    EXPECT_EQ(FilledColumns(table)[1], Span(10, 24));
    EXPECT_EQ(table.rows[1][0], "2026-06-10");
    EXPECT_EQ(FilledColumns(table)[2], Span(1, 24));
    EXPECT_EQ(FilledColumns(table)[3], Span(1, 5));
    EXPECT_EQ(table.rows[3][0], "2026-06-12");
    EXPECT_EQ(table.rows[4][0], "合计");
    EXPECT_EQ(table.rows[5], ReportRow(25));

    // From 0:00: the first row carries only 24 o'clock, of the day before.
    table = FillReport(info, Local(2026, 6, 10, 0), Local(2026, 6, 10, 3), {}, Always);
    ASSERT_EQ(table.rows.size(), 5u);
    EXPECT_EQ(table.rows[1][0], "2026-06-09");
    EXPECT_EQ(FilledColumns(table)[1], std::vector<size_t>{24});
    EXPECT_EQ(table.rows[2][0], "2026-06-10");
    EXPECT_EQ(FilledColumns(table)[2], Span(1, 3));
}

TEST_F(ReportTables, EveryRowOfAReportDayCarriesTheDateItsFirstShiftEndsOn) {
    // Settlement at 8:00 and a start at 0:00: the first row closes the report
    // day of the day before, and no two rows carry one date.
    ReportFileInfo info = Info(1, 8, Local(2026, 6, 1, 0), Local(2026, 6, 30, 0));
    info.channelCount = 1;
    // A shift counts by the moment it ends, which must be after the start and no later than the
    // end. The one ending at 0:00 on June 10 falls on the start and is left out; the one ending at
    // 8:00 is column 3 of June 9. On June 11 the shift ending at 16:00 is in, the next is not.
    ReportTable table = FillReport(info, Local(2026, 6, 10, 0), Local(2026, 6, 11, 17), {}, Always);
    ASSERT_EQ(table.rows.size(), 6u);
    EXPECT_EQ(table.rows[1][0], "2026-06-09");
    EXPECT_EQ(FilledColumns(table)[1], std::vector<size_t>{3});
    EXPECT_EQ(table.rows[2][0], "2026-06-10");
    EXPECT_EQ(FilledColumns(table)[2], Span(1, 3));
    EXPECT_EQ(table.rows[3][0], "2026-06-11");
    EXPECT_EQ(FilledColumns(table)[3], std::vector<size_t>{1});
    // From 18:00 the first row is that day's, from its second shift on.
    table = FillReport(info, Local(2026, 6, 10, 18), Local(2026, 6, 11, 8), {}, Always);
    ASSERT_EQ(table.rows.size(), 4u);
    EXPECT_EQ(table.rows[1][0], "2026-06-10");
    // These shifts end at 0:00 and 8:00 on June 11, the second exactly on the end of the range.
    EXPECT_EQ(FilledColumns(table)[1], Span(2, 3));
}

TEST_F(ReportTables, CaptionsFollowTheSettlementHour) {
    const auto captions = [](int type, int hour) {
        std::vector<std::string> texts;
        for (const ReportColumn& c : ReportColumns(Info(type, hour, 0, 0), 0, 0)) texts.push_back(c.caption);
        return texts;
    };
    std::vector<std::string> hourly{"日期"};
    for (int h = 0; h < 24; ++h) hourly.push_back(std::to_string(h) + "点");
    // Settlement at 23:00 puts 0 first, as the first hour ends at 0:00.
    EXPECT_EQ(captions(0, 23), hourly);
    EXPECT_EQ(captions(1, 8), (std::vector<std::string>{"日期", "8点-16点", "16点-0点", "0点-8点"}));
    EXPECT_EQ(captions(2, 20), (std::vector<std::string>{"日期", "20点-8点", "8点-20点"}));
    const std::vector<ReportColumn> widths = ReportColumns(Info(1, 0, 0, 0), 0, 0);
    EXPECT_EQ(widths[0].width, 80);
    EXPECT_EQ(widths[1].width, 100);

    ReportFileInfo info = Info(3, 0, 0, 0);
    info.alias = "一号泵站";
    info.hour = 8;
    const ReportHeaderTexts texts = HeaderTexts(info);
    EXPECT_EQ(texts.settlement, "8点");
    EXPECT_EQ(texts.type, "日报+月报");
    EXPECT_EQ(texts.alias, "一号泵站");
    EXPECT_EQ(HeaderTexts(Info(0, 0, 0, 0)).type, "时报");
    EXPECT_EQ(HeaderTexts(Info(2, 0, 0, 0)).type, "12时班报");
}

TEST_F(ReportTables, JuqTablesAreTitledByWhatTheyCount) {
    ReportFileInfo info = Info(1, 0, Local(2026, 6, 1, 0), Local(2026, 6, 30, 0));
    info.juq = true;
    const auto titles = [&](std::vector<bool> on) {
        std::vector<std::string> found;
        // Binding to the rows of the temporary table keeps the whole table alive through the loop.
        for (const ReportRow& row : FillReport(info, Local(2026, 6, 2, 0), Local(2026, 6, 3, 0), on, Always).rows) {
            if (row[0] == "P" || row[0] == "Q" || row[0] == "S") found.push_back(row[0]);
        }
        return found;
    };
    // Info gives three channels, so the fourth flag has no channel to switch on.
    EXPECT_EQ(titles({true, false, false, true}), std::vector<std::string>{"P"});
    EXPECT_EQ(titles({true, true, true, true}), (std::vector<std::string>{"P", "Q", "S"}));
}

TEST_F(ReportTables, DailyAndMonthlyColumnsAreCalendarMonths) {
    ReportFileInfo info = Info(3, 0, Local(2026, 1, 1, 0), Local(2026, 12, 1, 0));
    info.channelCount = 1;
    const int64_t end = Local(2026, 5, 10, 0);
    const ReportTable table = FillReport(info, Local(2026, 3, 15, 0), end, {}, Always);
    ASSERT_EQ(table.columns.size(), 4u);
    EXPECT_EQ(table.columns[1].caption, "2026-03");
    EXPECT_EQ(table.columns[3].caption, "2026-05");
    EXPECT_EQ(table.columns[1].width, 60);
    const auto cells = Cells(table);
    // Day 14 is read at 0:00 on March 15, which is the start itself and does not count.
    EXPECT_FALSE(cells.count({"14", "2026-03"}));
    EXPECT_TRUE(cells.count({"15", "2026-03"}));
    EXPECT_TRUE(cells.count({"31", "2026-03"}));
    EXPECT_FALSE(cells.count({"31", "2026-04"})) << "April has 30 days";
    // Day d's reading is taken at 0:00 of day d + 1 (settlement at 0:00).
    EXPECT_TRUE(cells.count({"9", "2026-05"}));
    EXPECT_FALSE(cells.count({"10", "2026-05"}));
    // 31 days, an empty row, the totals, an empty row.
    ASSERT_EQ(table.rows.size(), 1u + 31 + 3);
    // The title is row 0 and the days are rows 1 to 31 whatever the lengths of the months, so the
    // empty row is 32.
    EXPECT_EQ(table.rows[32], ReportRow(4));
    EXPECT_EQ(table.rows[33][0], "合计");

    // February 28 is read at 0:00 on March 1; rows 29 to 31 must stay empty in its column and not
    // take over March's readings.
    const ReportTable february = FillReport(info, Local(2026, 2, 1, 0), Local(2026, 4, 30, 0), {}, Always);
    const auto feb = Cells(february);
    EXPECT_TRUE(feb.count({"28", "2026-02"}));
    EXPECT_FALSE(feb.count({"29", "2026-02"}));
    EXPECT_FALSE(feb.count({"30", "2026-02"}));
    EXPECT_FALSE(feb.count({"31", "2026-02"}));
}

TEST_F(ReportTables, AReadingThatFailsStaysEmptyAndOutOfTheTotal) {
    ReportFileInfo info = Info(0, 0, Local(2026, 6, 1, 0), Local(2026, 6, 30, 0));
    info.channelCount = 1;
    info.decimals = 1;
    const int64_t broken = Local(2026, 6, 10, 12);
    const auto read = [broken](int, int64_t time, double* value) {
        if (time == broken) {
            *value = 1e9;  // what a failed read must never count
            return false;
        }
        *value = 15;
        return true;
    };
    const ReportTable table = FillReport(info, Local(2026, 6, 10, 10), Local(2026, 6, 10, 14), {}, read);
    ASSERT_EQ(table.rows.size(), 4u);
    // A raw reading of 15 with one decimal is 1.5; the columns are the clock hours, so 10:00 is
    // column 10.
    EXPECT_EQ(table.rows[1][10], "1.5");
    EXPECT_EQ(table.rows[1][12], "");
    EXPECT_EQ(table.rows[2][0], "合计");
    EXPECT_EQ(table.rows[2][1], "6.0") << "four readings of 1.5";
}

TEST_F(ReportTables, RangesTheReportCannotShowAreRefused) {
    const int64_t first = Local(2010, 1, 1, 0), last = Local(2030, 1, 1, 0);
    ReportFileInfo daily = Info(3, 0, first, last);
    EXPECT_EQ(CheckReportRange(daily, first + 10, first), views::dialogs::kTextStartAfterEnd);
    // This range and the next also cover far more than 120 months, so the checks against the
    // record times have to come before the count of months.
    EXPECT_EQ(CheckReportRange(daily, first - 1, last), views::dialogs::kTextStartOutOfRange);
    EXPECT_EQ(CheckReportRange(daily, first, last + 1), views::dialogs::kTextEndOutOfRange);
    EXPECT_EQ(CheckReportRange(daily, first, first), 0);
    // 120 month columns at most.
    EXPECT_EQ(CheckReportRange(daily, Local(2011, 1, 1, 0), Local(2020, 12, 31, 0)), 0);
    // One day more touches January 2021, the 121st month; a month takes a whole column however
    // little of it the range holds.
    EXPECT_EQ(CheckReportRange(daily, Local(2011, 1, 1, 0), Local(2021, 1, 1, 0)), kTextTooManyMonths);
    // FillReport is called here although the check refuses the range, and must answer with no
    // rows.
    const ReportTable refused = FillReport(daily, Local(2011, 1, 1, 0), Local(2021, 1, 1, 0), {}, Always);
    EXPECT_TRUE(refused.rows.empty());
    // The shift reports have no such limit.
    EXPECT_EQ(CheckReportRange(Info(1, 0, first, last), first, last), 0);
}

TEST_F(ReportTables, TheWholeRangeOfRecordTimesEnds) {
    // Every report day is counted on from the last, never by a clock that
    // might not move; the table of the widest file the header can name ends
    // with one row a day.
    UseZone("UTC");
    ReportFileInfo info = Info(1, 0, 0, 0xFFFFFFFFLL);
    info.channelCount = 1;
    const ReportTable table = FillReport(info, 0, 0xFFFFFFFFLL, {}, Always);
    // 4294967295 / 86400 is 49710, so 49711 day rows are expected: from 1969-12-31, whose last
    // shift ends at 8:00 on January 1, to 2106-02-06. With the title, the total and the empty row
    // that makes 49714.
    EXPECT_EQ(table.rows.size(), 1u + (0xFFFFFFFFLL / 86400 + 1) + 2);
}

}  // namespace
}  // namespace accumulation

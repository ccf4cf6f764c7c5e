#pragma once
// The accumulation report as a plain table: the header texts and column
// captions of a report file, the checks of a chosen range, and the rows of
// one table per channel. The report list shows this table and the spreadsheet
// export writes it, cell for cell.
//
// Cells are placed by the local clock: a cell of hour, shift or day k of a
// report day holds the reading at the moment the local clock shows that
// time. Outside daylight-saving changes that is every step of the report
// period from the start; across a change a report day keeps its columns (an
// hour the clock jumps over stays empty, an hour it shows twice holds the
// first reading). The hourly table places hour k of the calendar day in
// column k whatever the settlement hour; only its captions start at the
// settlement hour.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct _tagReportHeader;

namespace accumulation {

inline constexpr int kMaxChannels = 200;
inline constexpr int kMaxMonthColumns = 120;

enum ReportType : int { kHourly = 0, kShift8 = 1, kShift12 = 2, kDailyMonthly = 3 };

// What the tables need of a report file's header.
struct ReportFileInfo {
    std::string alias;  // display text of the header's 32 alias bytes
    int channelCount = 0;
    int type = 0;  // 3 and above: daily and monthly
    int hour = 0;  // settlement hour H
    int decimals = 0;
    int64_t firstTime = 0;
    int64_t lastTime = 0;
    bool juq = false;  // the analyzer's data-file extension is "JUQ"
};

ReportFileInfo InfoFromHeader(const _tagReportHeader& header, const std::string& fileExtension);

struct ReportHeaderTexts {
    std::string range;  // first and last record time, one a line
    std::string alias;
    std::string settlement;  // "%d点"
    std::string type;        // "时报", "8时班报", "12时班报" or "日报+月报"
};

ReportHeaderTexts HeaderTexts(const ReportFileInfo& info);

struct ReportColumn {
    std::string caption;
    int width = 60;
};

// Rows of cell texts, one text per column ("" for an empty cell).
using ReportRow = std::vector<std::string>;

struct ReportTable {
    std::vector<ReportColumn> columns;
    std::vector<ReportRow> rows;
};

// The columns of the report type; the daily and monthly report has one column
// per calendar month from the month of start to that of end.
std::vector<ReportColumn> ReportColumns(const ReportFileInfo& info, int64_t start, int64_t end);

// The string id of what is wrong with the range (2230 start after end, 2231
// start before the first record, 2232 end after the last one, kTextTooManyMonths
// for a daily and monthly report over more than kMaxMonthColumns months); 0
// when the range holds.
int CheckReportRange(const ReportFileInfo& info, int64_t start, int64_t end);

// The channel's value at the time; false when it cannot be read.
using ValueReader = std::function<bool(int channel, int64_t time, double* value)>;

// The table of every channel below the header's count (at most kMaxChannels)
// whose flag is set (a channel past the flags counts as set), for a range that
// CheckReportRange let pass. A value that cannot be read leaves its cell empty
// and stays out of the totals.
ReportTable FillReport(const ReportFileInfo& info, int64_t start, int64_t end, const std::vector<bool>& channelOn,
                       const ValueReader& read);

// A number with that many decimals ("%.*f").
std::string NumberText(double number, int decimals);

}  // namespace accumulation

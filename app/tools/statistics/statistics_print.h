#pragma once
// The printed statistics table: every page of a result drawn with QPainter,
// the same on a printer, in the preview and in a PDF file.
#include <QPainter>
#include <cstdint>
#include <string>

#include "tools/statistics/statistics_page.h"
#include "tools/statistics/statistics_table.h"

class QPrinter;

namespace statistics {

// What a page shows beside the table.
struct StatPrintHead {
    int64_t start = 0;  // the range of the run
    int64_t end = 0;
    int64_t printTime = 0;
    std::string device;  // the file's device alias
    int leftMarginCm = 0;
    int topMarginCm = 0;
};

// The head of a result of this file, with the curve printout's margins and
// the current time.
StatPrintHead MakePrintHead(const acquisition::CDataManager& data, int64_t start, int64_t end);

void PaintStatisticsPage(QPainter& painter, const views::print::PageMetrics& metrics, const StatTable& table,
                         const StatPrintHead& head, int page);

// The pages of the printer's range (every page when it has none), upright;
// false when there is nothing to print or the printer cannot start.
bool PrintStatistics(QPrinter& printer, const StatTable& table, const StatPrintHead& head);

}  // namespace statistics

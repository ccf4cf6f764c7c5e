/*
 * Draws a finished statistics table on a printer or whatever else a QPainter can reach. The head
 * is filled once from the data and the stored margins and then shared by the pages, so they all
 * carry the same print time. PrintStatistics picks the pages, starts the painter and calls
 * PaintStatisticsPage for each one; that takes its geometry from LayoutStatisticsPage and draws
 * the grid, the cells and the lines around them.
 */
#include "tools/statistics/statistics_print.h"

#include <QPageLayout>
#include <QPrinter>
#include <algorithm>
#include <ctime>

#include "text/common_texts.h"
#include "text/date_time_text.h"
#include "tools/statistics/statistics_texts.h"
#include "views/model/device_text.h"
#include "views/model/view_texts.h"
#include "views/print/print_page.h"
#include "views/print/print_texts.h"
#include "views/widgets/chart_paint.h"

namespace statistics {
namespace {

using views::ChartFont;
using views::DrawLineText;
using views::Qs;
using views::print::PrintedPages;

// Both corners belong to a QRect, so the pixel line at band.bottom and the pixel column at `right`
// lie inside it.
QRect BandRect(int left, int right, Band band) { return QRect(QPoint(left, band.top), QPoint(right, band.bottom)); }

}  // namespace

StatPrintHead MakePrintHead(const acquisition::CDataManager& data, int64_t start, int64_t end) {
    const views::print::CurvePrintSettings settings = views::print::CurvePrintSettings::Load();
    StatPrintHead head{.start = start,
                       .end = end,
                       .printTime = std::time(nullptr),
                       .device = {},
                       .leftMarginCm = settings.set.LeftMargin,
                       .topMarginCm = settings.set.TopMargin};
    // Without a configuration the device stays empty and the page can still be printed, with the
    // label alone.
    if (data.Config() != nullptr) head.device = views::ChannelNameText(data, data.Config()->Alias);
    return head;
}

void PaintStatisticsPage(QPainter& painter, const views::print::PageMetrics& metrics, const StatTable& table,
                         const StatPrintHead& head, int page) {
    const int columns = static_cast<int>(table.captions.size());
    const StatPageGeometry g =
        LayoutStatisticsPage(metrics, head.leftMarginCm, head.topMarginCm, columns, page, table.rows.size());
    const std::string systemFace = views::ViewText(views::kTextFontSystem);

    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(views::ChartPen(Qt::black, 5));
    painter.drawRect(QRect(QPoint(g.L, g.T), QPoint(g.R, g.B)));
    painter.setPen(views::ChartPen(Qt::black, 1));
    // The grid covers all 48 rows even when the last page holds fewer. Line i is the upper edge of
    // the i-th data row, so the first one closes the header; row 48 ends at the frame, which also
    // takes in the pixels lost when h was rounded down.
    for (int i = 1; i <= kRowsPerPage; ++i) painter.drawLine(g.L, g.T + i * g.h, g.R, g.T + i * g.h);
    for (int c = 0; c < columns; ++c) painter.drawLine(g.L + c * g.w, g.T, g.L + c * g.w, g.B);

    painter.setPen(Qt::black);
    painter.setFont(ChartFont(systemFace, g.tableFont));
    for (int c = 0; c < columns; ++c) {
        DrawLineText(painter, QRect(g.L + c * g.w, g.T, g.w, g.h), Qs(table.captions[c]), Qt::AlignHCenter);
    }
    painter.setFont(ChartFont(views::kTimesFace, g.tableFont));
    for (size_t i = 0; i < g.rowCount; ++i) {
        const std::vector<std::string>& row = table.rows[g.firstRow + i];
        // Row 0 of the grid is the header, hence i + 1.
        const int top = g.T + static_cast<int>(i + 1) * g.h;
        for (int c = 0; c < columns && c < static_cast<int>(row.size()); ++c) {
            DrawLineText(painter, QRect(g.L + c * g.w, top, g.w, g.h), Qs(row[c]), Qt::AlignHCenter);
        }
    }

    painter.setFont(ChartFont(systemFace, g.titleFont, 600));
    DrawLineText(painter, BandRect(g.L, g.R, g.title), Qs(StatString(kTextListTitle)), Qt::AlignHCenter);

    painter.setFont(ChartFont(systemFace, g.lineFont));
    const int third = (g.R - g.L) / 3;
    DrawLineText(painter, BandRect(g.L, g.L + 2 * third, g.above),
                 Qs(StatString(views::print::kTextTimeRange) + ": " + app_text::FormatDateTimeText(head.start, false) +
                    "  -  " + app_text::FormatDateTimeText(head.end, false)),
                 Qt::AlignLeft);
    DrawLineText(
        painter, BandRect(g.L + 2 * third, g.R, g.above),
        Qs(views::print::PrintText(views::print::kTextPrintTime) + app_text::FormatDateTimeText(head.printTime, false)),
        Qt::AlignRight);
    DrawLineText(painter, BandRect(g.L, g.L + third, g.below),
                 Qs(views::print::PrintText(views::print::kTextDeviceName) + head.device), Qt::AlignLeft);
    DrawLineText(painter, BandRect(g.L + 2 * third, g.R, g.below),
                 Qs(views::print::FormatNumber(app_text::IDS_PAGE_NUMBER, page)), Qt::AlignRight);
    painter.restore();
}

bool PrintStatistics(QPrinter& printer, const StatTable& table, const StatPrintHead& head) {
    const int pages = StatisticsPageCount(table.rows.size());
    // Tested before the painter begins, so a refused job never starts the printer; a table without
    // rows has zero pages.
    if (pages <= 0 || table.captions.empty()) return false;
    const auto [from, to] = PrintedPages(printer, pages);
    if (from > to) return false;
    // The orientation has to be set before begin(), and the metrics are read after it so that they
    // describe the upright page.
    printer.setPageOrientation(QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const views::print::PageMetrics metrics = views::print::MetricsOf(printer);
    for (int page = from; page <= to; ++page) {
        // begin() has already opened the first page, so a new one is asked for only between two
        // pages.
        if (page > from) printer.newPage();
        PaintStatisticsPage(painter, metrics, table, head, page);
    }
    return painter.end();
}

}  // namespace statistics

/*
 * Turns the margins and page size into the pixel rectangles and row span of one printed page, by
 * plain arithmetic without state, so that the painter can ask afresh for each page.
 */
#include "tools/statistics/statistics_page.h"

#include <algorithm>

namespace statistics {

int StatisticsPageCount(size_t rows) { return static_cast<int>((rows + kRowsPerPage - 1) / kRowsPerPage); }

StatPageGeometry LayoutStatisticsPage(const views::print::PageMetrics& page, int leftMarginCm, int topMarginCm,
                                      int columns, int p, size_t rows) {
    const double k = page.k;
    const auto mm = [k](double millimetres) { return static_cast<int>(millimetres * k); };
    StatPageGeometry g;
    g.L = mm(leftMarginCm * 10.0) + mm(5);
    g.T = mm(topMarginCm * 10.0) + mm(20);
    g.R = page.width - mm(5);
    g.B = page.height - mm(10);
    g.h = (g.B - g.T) / (kRowsPerPage + 1);
    g.w = (g.R - g.L) / std::max(1, columns);
    g.tableFont = static_cast<int>(0.8 * g.h);
    g.title = {g.T - mm(13), g.T - mm(7)};
    g.titleFont = mm(6);
    g.above = {g.T - mm(7), g.T};
    g.below = {g.B + mm(4), g.B + mm(8)};
    g.lineFont = mm(4);
    const size_t first = static_cast<size_t>(std::max(0, p - 1)) * kRowsPerPage;
    // The clamp keeps the unsigned subtraction below from wrapping on a page past the end: of 100
    // rows, page 3 gets 4 from row 96 and page 4 gets none.
    g.firstRow = std::min(first, rows);
    g.rowCount = std::min<size_t>(kRowsPerPage, rows - g.firstRow);
    return g;
}

}  // namespace statistics

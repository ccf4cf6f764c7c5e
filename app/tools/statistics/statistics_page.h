#pragma once
// Where the parts of a printed statistics page lie, without a window: a
// table of 48 rows under a header row, the title above it, the range and the
// print time on the line between, the device and the page number below. In
// device pixels; k is the device's pixels per millimetre, and millimetre
// measures are cut toward zero as the printer's whole pixels are.
#include <cstddef>

#include "views/print/print_geometry.h"

namespace statistics {

inline constexpr int kRowsPerPage = 48;

// Pages of a table of `rows` rows.
int StatisticsPageCount(size_t rows);

struct Band {
    int top = 0;
    int bottom = 0;
};

struct StatPageGeometry {
    int L = 0;  // the table frame
    int T = 0;
    int R = 0;
    int B = 0;
    int h = 0;  // row height
    int w = 0;  // column width
    int tableFont = 0;
    Band title;  // T - 13k .. T - 7k
    int titleFont = 0;
    Band above;  // T - 7k .. T
    Band below;  // B + 4k .. B + 8k
    int lineFont = 0;
    size_t firstRow = 0;  // of the table, on this page
    size_t rowCount = 0;
};

// Page p (from 1) of a table of `rows` rows in `columns` columns, with the
// curve printout's margins in centimetres.
StatPageGeometry LayoutStatisticsPage(const views::print::PageMetrics& page, int leftMarginCm, int topMarginCm,
                                      int columns, int p, size_t rows);

}  // namespace statistics

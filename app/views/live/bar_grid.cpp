/*
 * Lays out the live bar page from the display settings and the client size. The index of shown
 * channels turns a bar's place in the paged grid into a channel number, and BarCells derives each
 * cell's rectangles from whole-pixel cell sizes. BarFillTop then places the bar's top edge within
 * a cell's inner box.
 */
#include "views/live/bar_grid.h"

#include <algorithm>

namespace views {

BarGrid BarGridOf(const _tagDevConfig& config) {
    return {.rows = std::max<int>(1, config.BarRows), .columns = std::max<int>(1, config.BarColumns)};
}

std::vector<int> BarDisplayIndex(const _tagDevConfig& config) {
    std::vector<int> index;
    // Hidden channels leave no gap: with channels 0 and 2 shown, display position 1 is channel 2.
    for (int channel = 0; channel < ChannelCount(config); ++channel) {
        if (config.Chnl[channel].State == kChannelShown) index.push_back(channel);
    }
    return index;
}

int BarGroupCount(int shown, int groupSize) {
    if (groupSize <= 0 || shown <= groupSize) return 1;
    // Rounds up, so a partly filled last group counts: 17 bars in groups of 8 give 24 / 8 = 3.
    return (shown + groupSize - 1) / groupSize;
}

int BarFontHeight(const BarGrid& grid, int width, int height) {
    return std::min(width / grid.columns, height / grid.rows) / 16;
}

std::vector<BarCell> BarCells(const BarGrid& grid, const std::vector<int>& index, int channelCount, int group,
                              int width, int height, int fontHeight, int lineHeight) {
    std::vector<BarCell> cells;
    const int line = std::max(fontHeight, lineHeight);
    const int cellHeight = height / grid.rows;
    const int columnWidth = width / grid.columns;
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            // Groups follow each other in the index: with 2 x 4 cells, group 1, row 1, column 2 is
            // position 2 + 4 + 8 = 14.
            const long long position = column + grid.columns * row + static_cast<long long>(group) * grid.GroupSize();
            if (position < 0 || position >= static_cast<long long>(index.size())) return cells;
            const int channel = index[static_cast<size_t>(position)];
            // The index ascends, so later positions would hold no lower channel and the loop can
            // end here.
            if (channel >= channelCount) return cells;
            BarCell cell;
            cell.channel = channel;
            cell.row = row;
            cell.column = column;
            const int left = column * columnWidth + columnWidth / 3;
            const int top = row * cellHeight + cellHeight / 12;
            // The box takes the middle third of the column and three quarters of the height: a 90
            // x 120 cell at the origin gives 30, 10, 60, 100.
            cell.box = {left, top, left + columnWidth / 3, top + cellHeight - cellHeight / 4};
            cell.inner = cell.box.Deflated(3, 3);
            cell.textX = 4 + column * columnWidth;
            cell.nameY = row * cellHeight + (row == 0 ? 2 : 5);
            cell.unitY = cell.nameY + line;
            cell.highStrip = {cell.box.left - columnWidth / 3, cell.box.top - 2 - line,
                              cell.box.right + columnWidth / 3, cell.box.top - 2};
            cell.lowStrip = {cell.box.left - columnWidth / 3, cell.box.bottom + 2, cell.box.right + columnWidth / 3,
                             cell.box.bottom + 2 + line};
            cell.valueRect = {cell.textX - 2, cell.box.bottom + line + 2, cell.textX + columnWidth - 8,
                              (row + 1) * cellHeight - 2};
            // In a low cell the strip can leave the value no room; the height then stops at 0
            // instead of going negative.
            cell.valueFontHeight = std::max(0, std::min(cell.valueRect.Height(), (columnWidth - 6) / 3));
            cells.push_back(cell);
        }
    }
    return cells;
}

int BarFillTop(const Rect& inner, bool valid, double fraction) {
    // NaN is the one value unequal to itself; clamp would let it through to the integer
    // conversion, which is undefined for it.
    const double f = valid && fraction == fraction ? std::clamp(fraction, 0.0, 1.0) : 0.0;  // NaN fills nothing
    return inner.bottom - static_cast<int>(inner.Height() * f);
}

}  // namespace views

#pragma once
// The geometry of the live bar page: a grid of rows x columns cells taken
// from the instrument's display settings, one bar per shown channel, paged in
// groups of rows x columns bars.
#include <vector>

#include "analyzer_blocks.h"
#include "views/model/rect.h"

namespace views {

struct BarGrid {
    int rows = 1;
    int columns = 1;
    int GroupSize() const { return rows * columns; }
};

// The grid of the display settings; a zero field counts as 1, so no cell
// size is ever divided by zero.
BarGrid BarGridOf(const _tagDevConfig& config);

// The shown channels (display state 1) in channel order: display position to
// channel number.
std::vector<int> BarDisplayIndex(const _tagDevConfig& config);

// Groups needed for `shown` bars (1 at least).
int BarGroupCount(int shown, int groupSize);

// One bar's cell, in the control's coordinates.
struct BarCell {
    int channel = 0;
    int row = 0;
    int column = 0;
    Rect box;        // the bar's frame
    Rect inner;      // the box shrunk by 3: where the bar fills
    int textX = 0;   // name and unit start here
    int nameY = 0;   // the name's top
    int unitY = 0;   // the unit's: a line of the base font below the name
    Rect highStrip;  // "[ high ]" above the box, a line of the base font high
    Rect lowStrip;   // "[ low ]" below the box, likewise
    Rect valueRect;  // the value text, below the low strip
    int valueFontHeight = 0;
};

// The cells of the group `group` in a client area of width x height, with the
// base font `fontHeight` high and its lines `lineHeight` high (a font's line,
// ascent and descent, is taller than its pixel size by a part that depends on
// the font; a strip of the pixel size alone would cut its text). Ends at the
// first position past the shown channels (or whose channel is not below
// `channelCount`).
std::vector<BarCell> BarCells(const BarGrid& grid, const std::vector<int>& index, int channelCount, int group,
                              int width, int height, int fontHeight, int lineHeight);

// The base font's height: min(column width, cell height) / 16.
int BarFontHeight(const BarGrid& grid, int width, int height);

// The part of the inner box a fraction fills: its top edge. A fraction
// outside 0 .. 1 is clamped; no valid value (`valid` false) fills nothing.
int BarFillTop(const Rect& inner, bool valid, double fraction);

}  // namespace views

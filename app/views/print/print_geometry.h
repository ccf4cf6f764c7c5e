#pragma once
// Where the parts of the printed pages lie, without a window. Pages are
// measured in device pixels; k is the device's pixels per millimetre, and the
// layouts are given in millimetres times k, cut toward zero as the printer's
// whole pixels are.
#include <cstdint>
#include <string>
#include <vector>

#include "analyzer_blocks.h"
#include "settings/print_settings.h"
#include "views/model/rect.h"
#include "views/model/time_axis.h"

namespace views::print {

struct PageMetrics {
    int width = 0;   // printable pixels across
    int height = 0;  // printable pixels down
    double k = 1;    // pixels per millimetre
};

// The file tags a printout lists, "name<separator>value" for each used entry
// below the tag count (ten at most); none when the file shows no tags.
std::vector<std::string> FileTagTexts(const _tagDevConfig& config, const std::string& separator);

// Channels with a column in the list and its printout.
std::vector<int> ListedChannels(const _tagDevConfig& config);

// --- The trend curve ---

struct CurvePageGeometry {
    int K = 0;   // width of one Y scale
    int X0 = 0;  // the frame
    int Y0 = 0;
    int X1 = 0;
    int Y1 = 0;
    int L = 0;  // the plot
    int R = 0;
    int Yp = 0;
    int footerTop = 0;
    int footerRows = 1;
    int rowHeight = 0;
    int columnWidth = 0;
    int titleTop = 0;   // the title band, 12 mm high
    int headerTop = 0;  // the header items, down to Y0
    int fontSmall = 0;  // header and footer text height
};

// Footer rows: one per note group with a note on, tag rows of four, legend
// rows of four when the legend is on; at least one.
int CurveFooterRows(const _tagCurvePrintInfoSet& set, int tags, int legendChannels);
// The footer row of the first note group: after the legend's rows.
int CurveFirstNoteRow(const _tagCurvePrintInfoSet& set, int legendChannels);

CurvePageGeometry LayoutCurvePage(const PageMetrics& page, const _tagCurvePrintInfoSet& set, int tags,
                                  int legendChannels, int leftScales, int rightScales);

// The header items device, start, end and interval side by side from x0:
// each estimated at fontHeight * bytes / 2 (bytes of its GBK form with the
// terminating zero, 0 when that passes 64 bytes); the gap between drawn
// items shares out what the estimates of all present items (the print time
// among them) leave of the width. `bytes` holds 0 for an absent item; the
// result is the left edge of each item.
std::vector<int> CurveHeaderLefts(int x0, int x1, int fontHeight, const std::vector<int>& bytes, int printTimeBytes);
// The estimate's byte count of a header text.
int HeaderTextBytes(const std::string& utf8);

// Which ticks of a printed scale carry a long tick and a label, the ticks
// given from the bottom (yb) up as y: the bottom one unless it crowds the
// top, a middle one when it keeps a label height from the last label and one
// and a half from the top (and from the bottom while only the bottom is
// labelled), the top one unless it crowds a lone bottom label.
std::vector<bool> PrintedScaleLabels(const std::vector<int>& ys, int top, int bottom, int labelHeight);

// A tick of the printed time axis, x relative to the plot's left edge.
struct PrintedTimeTick {
    int x = 0;
    Time time = 0;
    bool labelled = false;  // a major tick with date and time
    bool grid = true;       // on the grid (a tick of a finer axis may lie between its lines)
};
// Ticks every `gridSeconds` from the first record's grid after `axisStart`,
// those in the plot range, thinned to whole multiples of the spacing at least
// a apart; labels 6a wide at least 6a apart and whole inside the plot's width.
// When the grid leaves fewer than two labels (a file shorter than its
// spacing) the ticks follow the finest whole number of `interval`s that keeps
// the labels apart instead. None without a spacing.
std::vector<PrintedTimeTick> PrintedTimeTicks(Time axisStart, Time first, Time plotStart, Time plotEnd,
                                              int64_t gridSeconds, int interval, int plotWidth, int a);

// --- The data list ---

inline constexpr int kListRowsPerPage = 40;
inline constexpr int kListChannelsPerGroup = 16;

// The shown channels sixteen at a time: every shown channel in exactly one
// group, whatever channels are hidden between them.
std::vector<std::vector<int>> ListChannelGroups(const _tagDevConfig& config);

// The range a printout lists: from the earlier end of the selection to the
// later one (a selection made upwards is the same range), or to the last
// record when start and end are one record; held inside the file's records,
// so that a list with nothing selected prints from its first record.
struct ListPrintRange {
    Time start = 0;
    Time end = 0;
    int64_t rowSpan = 0;  // seconds per row
};
ListPrintRange ListRangeOf(Time selectionStart, Time selectionEnd, Time first, Time last, int64_t rowSpan);

// Rows of a range: every row span from its start up to and including its end.
int64_t ListPrintRows(const ListPrintRange& range);
// Pages: every group for every forty rows; 0 with no group or no row.
int ListPrintPageCount(int groups, const ListPrintRange& range);

// Which group and rows a page (counted from 1) prints.
struct ListPageSlice {
    int group = 0;
    Time firstRow = 0;
    int64_t firstSequence = 1;  // sequence number of the first row
};
ListPageSlice SliceOfPage(int page, int groups, const ListPrintRange& range);

struct ListPageGeometry {
    Rect frame;
    int rowHeight = 0;
    int sequenceWidth = 0;
    int timeWidth = 0;
    int channelWidth = 0;
    int titleTop = 0;
    int titleHeight = 0;
    int tagTop = 0;
    int tagLineHeight = 0;
    int tagFont = 0;
};
// `tags` file tags (three to a line), `channels` shown in the page's group.
ListPageGeometry LayoutListPage(const PageMetrics& page, int leftMargin, int topMargin, int tags, int channels);
// The header font as a share of the row height: smaller for more columns.
double ListHeaderFontFactor(int channels);

// --- The circle chart ---

// The most channels a circle printout lists beside its header items, notes
// and tags (48 in the one-channel mode, where only one is listed).
int CirclePrintLargest(int circleType, const _tagCirclePrintInfoSet& set, const _tagDevConfig& config);

struct CirclePageGeometry {
    Rect area;
    int R = 0;
    int cx = 0;
    int cy = 0;
    int r0 = 0;
};
CirclePageGeometry LayoutCirclePage(const PageMetrics& page);

// The first line of the notes, in text lines below the title band: below the
// header lines (six, or the channel lines and five others), and one empty
// line more when a note is on.
int CircleNotesFirstLine(const _tagCirclePrintInfoSet& set, int channelLines);

// Records of a range, both ends included; 0 without an interval.
int64_t CircleDataCount(Time start, Time end, int interval);

}  // namespace views::print

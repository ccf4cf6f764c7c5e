/*
 * Computes where things go on the curve, list and circle printouts, as functions that keep no
 * state and draw nothing. For the curve, the footer's row count fixes the bottom of the frame,
 * from which the plot and the footer's row height follow. For the list, channels are split into
 * groups and a selection becomes a range, then rows, then a page count; SliceOfPage maps a page
 * number back to its group and first row. That mapping and the page count must agree on the order
 * of pages.
 */
#include "views/print/print_geometry.h"

#include <algorithm>

#include "platform/codepage.h"
#include "views/model/data_list_state.h"

namespace views::print {
namespace {

// Each length is cut on its own, so sums can differ by a pixel: at k = 2.5, 5 mm and 15 mm give 12
// + 37 = 49, while 20 mm gives 50.
int Mm(double k, double mm) { return static_cast<int>(mm * k); }

bool AnyOf(const int* flags, int from, int count) {
    return std::any_of(flags + from, flags + from + count, [](int f) { return f != 0; });
}

}  // namespace

std::vector<std::string> FileTagTexts(const _tagDevConfig& config, const std::string& separator) {
    std::vector<std::string> texts;
    if (!config.FileTags.Shown) return texts;
    for (int i = 0; i < FileTagCount(config); ++i) {
        const _tagFileTag& tag = config.FileTags.Tags[i];
        // Only the exact value 1 counts as used; CirclePrintLargest applies the same test when it
        // reserves room for the tags.
        if (tag.Used != 1) continue;
        texts.push_back(platform::ReadGbkField(tag.Name, sizeof tag.Name) + separator +
                        platform::ReadGbkField(tag.Text, sizeof tag.Text));
    }
    return texts;
}

std::vector<int> ListedChannels(const _tagDevConfig& config) {
    std::vector<int> listed;
    for (int i = 0; i < ChannelCount(config); ++i) {
        if (HasListColumn(config.Chnl[i].State)) listed.push_back(i);
    }
    return listed;
}

// With notes 0 and 5 on, 5 tags and 9 legend channels this gives 2 + 2 + 3 = 7 rows. The minimum
// of one matters because LayoutCurvePage divides by the result.
int CurveFooterRows(const _tagCurvePrintInfoSet& set, int tags, int legendChannels) {
    int rows = 0;
    for (int group = 0; group < 3; ++group) rows += AnyOf(set.bBottom, group * 4, 4) ? 1 : 0;
    rows += (tags + 3) / 4;
    if (set.bChnl) rows += (legendChannels + 3) / 4;
    return std::max(rows, 1);
}

int CurveFirstNoteRow(const _tagCurvePrintInfoSet& set, int legendChannels) {
    // Without this test zero channels would give row 1, since -1 / 4 is 0 in integer arithmetic.
    // For the rest the result equals the legend rows in CurveFooterRows: 9 channels give 3.
    if (!set.bChnl || legendChannels <= 0) return 0;
    return (legendChannels - 1) / 4 + 1;
}

CurvePageGeometry LayoutCurvePage(const PageMetrics& page, const _tagCurvePrintInfoSet& set, int tags,
                                  int legendChannels, int leftScales, int rightScales) {
    const double k = page.k;
    CurvePageGeometry g;
    g.K = Mm(k, 15);
    g.X0 = Mm(k, set.LeftMargin * 10.0 + 5);
    g.Y0 = Mm(k, set.TopMargin * 10.0 + 20);
    g.X1 = page.width - Mm(k, 5);
    g.footerRows = CurveFooterRows(set, tags, legendChannels);
    // Up to two footer rows leave the frame's bottom 15 mm above the page's end; each further row
    // raises it by 4 mm, so five rows put it about 27 mm up.
    g.Y1 = page.height - Mm(k, 15) - Mm(k, 4) * std::max(0, g.footerRows - 2);
    // One scale width more than the left scales need stays free beside the frame: two left scales
    // and one right scale put L at X0 + 3K and R at X1 - K.
    g.L = g.X0 + (leftScales + 1) * g.K;
    g.R = g.X1 - rightScales * g.K;
    g.Yp = g.Y1 - Mm(k, 10);
    g.footerTop = g.Y1 + Mm(k, 2);
    g.rowHeight = (page.height - g.footerTop) / g.footerRows;
    g.columnWidth = (g.X1 - g.X0) / 4;
    g.titleTop = Mm(k, set.TopMargin * 10.0 + 2);
    g.headerTop = Mm(k, set.TopMargin * 10.0 + 12);
    g.fontSmall = Mm(k, 3.8);
    return g;
}

int HeaderTextBytes(const std::string& utf8) {
    // The limit includes the terminating zero: 63 bytes of text count as 64, while 64 bytes count
    // as 0 and so as absent. An empty text counts as 1 and still takes part as an item.
    const size_t bytes = platform::Utf8ToGbk(utf8).size() + 1;
    return bytes > 64 ? 0 : static_cast<int>(bytes);
}

std::vector<int> CurveHeaderLefts(int x0, int x1, int fontHeight, const std::vector<int>& bytes, int printTimeBytes) {
    int present = printTimeBytes > 0 ? 1 : 0;
    int total = printTimeBytes;
    for (const int n : bytes) {
        present += n > 0 ? 1 : 0;
        total += n;
    }
    // The divisor stays 4 however many items are present. For a width of 1000, font height 20,
    // bytes {10, 0, 20, 10} and a print time of 20, the estimates take 600, the gap is 100 and the
    // lefts are {0, 0, 200, 500} from x0 = 0.
    const int gap = present >= 2 ? (x1 - x0 - fontHeight * total / 2) / 4 : 1;
    std::vector<int> lefts(bytes.size(), x0);
    int x = x0;
    bool drawn = false;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] <= 0) continue;
        if (drawn) x += gap;
        lefts[i] = x;
        x += fontHeight * bytes[i] / 2;
        drawn = true;
    }
    return lefts;
}

// y grows downwards, so the ticks come with falling y. With top 0, bottom 100 and label height 10,
// ticks at 100, 88, 80, 10 and 0 get labels at 100, 80 and 0: 88 is within 15 of the lone bottom
// label and 10 is within 15 of the top.
std::vector<bool> PrintedScaleLabels(const std::vector<int>& ys, int top, int bottom, int labelHeight) {
    std::vector<bool> labelled(ys.size(), false);
    const double room = 1.5 * labelHeight;
    int labels = 0;
    int lastLabel = 0;
    bool onlyBottom = false;
    const auto label = [&](size_t i) {
        labelled[i] = true;
        // Evaluated before the count goes up, so it becomes true only for a first label lying
        // exactly on the bottom, and any second label clears it.
        onlyBottom = labels == 0 && ys[i] == bottom;
        ++labels;
        lastLabel = ys[i];
    };
    for (size_t i = 0; i < ys.size(); ++i) {
        const int y = ys[i];
        const bool crowdsTop = y < top + room;
        // A scale with a single tick ends here, so that tick follows the bottom rule and not the
        // top one.
        if (i == 0) {
            if (!crowdsTop) label(i);
        } else if (i + 1 == ys.size()) {
            if (!(onlyBottom && labels == 1 && y > bottom - room)) label(i);
        } else {
            const bool clearOfLast = labels == 0 || y <= lastLabel - labelHeight;
            const bool clearOfBottom = !(onlyBottom && labels == 1) || y <= bottom - room;
            if (clearOfLast && !crowdsTop && clearOfBottom) label(i);
        }
    }
    return labelled;
}

namespace {

std::vector<PrintedTimeTick> TicksEvery(Time axisStart, Time first, Time plotStart, Time plotEnd, int64_t spacing,
                                        int64_t gridSpacing, int plotWidth, int a) {
    std::vector<PrintedTimeTick> ticks;
    bool anyMajor = false;
    int lastMajor = 0;
    // Starts at the first multiple of the spacing, counted from `first`, that lies strictly after
    // axisStart: with first 100, axisStart 130 and spacing 60 it is 160. An axisStart of 160
    // starts at 220, so a tick on the axis start itself is left out, as is one on plotEnd.
    for (Time t = axisStart + spacing - FloorMod(axisStart - first, spacing); t < plotEnd; t += spacing) {
        if (t < plotStart) continue;
        PrintedTimeTick tick{TimeToPixel(plotWidth, t, plotStart, plotEnd), t, false,
                             FloorMod(t - first, gridSpacing) == 0};
        // A label reaches 3a to either side of its tick. With a = 10 and a width of 300, labels
        // fit from x = 30 to 270, each at least 60 from the last.
        const bool room = tick.x + 3 * a <= plotWidth;
        if (room && ((!anyMajor && tick.x >= 3 * a) || (anyMajor && tick.x >= lastMajor + 6 * a))) {
            tick.labelled = true;
            anyMajor = true;
            lastMajor = tick.x;
        }
        ticks.push_back(tick);
    }
    return ticks;
}

}  // namespace

std::vector<PrintedTimeTick> PrintedTimeTicks(Time axisStart, Time first, Time plotStart, Time plotEnd,
                                              int64_t gridSeconds, int interval, int plotWidth, int a) {
    if (gridSeconds <= 0 || plotWidth <= 0) return {};
    const double secondsPerPixel = static_cast<double>(plotEnd - plotStart) / plotWidth;
    const int64_t grid = ThinnedSpacing(gridSeconds, secondsPerPixel, a);
    std::vector<PrintedTimeTick> ticks = TicksEvery(axisStart, first, plotStart, plotEnd, grid, grid, plotWidth, a);
    const auto labels = [](const std::vector<PrintedTimeTick>& list) {
        return std::count_if(list.begin(), list.end(), [](const PrintedTimeTick& tick) { return tick.labelled; });
    };
    if (labels(ticks) >= 2 || interval <= 0) return ticks;
    // Asking for 6a between ticks, not a, leaves each fine tick room for a label of its own. The
    // grid spacing is still passed along, so only ticks on grid lines are flagged as such.
    const int64_t fine = ThinnedSpacing(interval, secondsPerPixel, 6.0 * a);
    if (fine >= gridSeconds) return ticks;
    std::vector<PrintedTimeTick> finer = TicksEvery(axisStart, first, plotStart, plotEnd, fine, grid, plotWidth, a);
    // The finer ticks must win by at least one label; on a tie the grid's own ticks stay.
    return labels(finer) > labels(ticks) ? finer : ticks;
}

std::vector<std::vector<int>> ListChannelGroups(const _tagDevConfig& config) {
    std::vector<std::vector<int>> groups;
    for (const int channel : ListedChannels(config)) {
        // 35 listed channels give groups of 16, 16 and 3. With none listed there is no group, and
        // ListPrintPageCount then returns 0.
        if (groups.empty() || groups.back().size() == kListChannelsPerGroup) groups.emplace_back();
        groups.back().push_back(channel);
    }
    return groups;
}

// For records 0 to 1000, a selection from 600 to 200 gives 200 to 600, and one of 200 to 200 gives
// 200 to 1000.
ListPrintRange ListRangeOf(Time selectionStart, Time selectionEnd, Time first, Time last, int64_t rowSpan) {
    const Time start = std::min(selectionStart, selectionEnd);
    const Time end = selectionStart == selectionEnd ? last : std::max(selectionStart, selectionEnd);
    // std::clamp requires its lower bound not to exceed the upper, so an inverted record range
    // returns unclamped.
    if (last < first) return {start, end, rowSpan};
    return {std::clamp(start, first, last), std::clamp(end, first, last), rowSpan};
}

int64_t ListPrintRows(const ListPrintRange& range) {
    if (range.rowSpan <= 0 || range.end < range.start) return 0;
    // A range of 0 to 100 with a span of 30 has 4 rows, at 0, 30, 60 and 90; the end gets a row
    // only when it falls on the span.
    return (range.end - range.start) / range.rowSpan + 1;
}

int ListPrintPageCount(int groups, const ListPrintRange& range) {
    const int64_t rows = ListPrintRows(range);
    if (groups <= 0 || rows <= 0) return 0;
    // Three groups and 41 rows need two blocks of forty, so 6 pages. The product is formed in 64
    // bits and capped before it is narrowed to int.
    const int64_t pages = groups * ((rows + kListRowsPerPage - 1) / kListRowsPerPage);
    return static_cast<int>(std::min<int64_t>(pages, INT32_MAX));
}

// Pages run through all groups for one block of rows before the next block starts. With 3 groups,
// page 5 is group 1 of the second block, starting 40 rows in at sequence number 41. Nothing checks
// the page against the page count.
ListPageSlice SliceOfPage(int page, int groups, const ListPrintRange& range) {
    ListPageSlice slice;
    if (groups <= 0 || page < 1) return slice;
    slice.group = (page - 1) % groups;
    const int64_t block = (page - 1) / groups;
    slice.firstRow = range.start + block * range.rowSpan * kListRowsPerPage;
    slice.firstSequence = block * kListRowsPerPage + 1;
    return slice;
}

double ListHeaderFontFactor(int channels) {
    if (channels <= 8) return 0.8;
    if (channels <= 10) return 0.7;
    if (channels <= 13) return 0.65;
    return 0.6;
}

ListPageGeometry LayoutListPage(const PageMetrics& page, int leftMargin, int topMargin, int tags, int channels) {
    const double k = page.k;
    ListPageGeometry g;
    const int tagLines = tags < 1 ? 1 : (tags + 2) / 3;
    g.frame.left = Mm(k, leftMargin * 10.0 + 5);
    // One tag line is reserved even without tags. Four tags take two lines and put the frame 21 mm
    // below the top margin.
    g.frame.top = static_cast<int>((tagLines * 5 + 11) * k + topMargin * 10 * k);
    g.frame.right = page.width - Mm(k, 5);
    g.frame.bottom = page.height - Mm(k, 8);
    g.rowHeight = static_cast<int>(static_cast<float>(g.frame.bottom - g.frame.top) / 43.0f);
    const int width = g.frame.right - g.frame.left;
    // The sequence column takes one share, the time column two and each channel one, with at least
    // five channel shares. Three channels on a width of 800 get 100, 200 and (800 - 300) / 3 = 166
    // each, so few channels widen their own columns only.
    g.sequenceWidth = width / (std::max(channels, 5) + 3);
    g.timeWidth = 2 * g.sequenceWidth;
    g.channelWidth = channels > 0 ? (width - 3 * g.sequenceWidth) / channels : 0;
    g.titleTop = Mm(k, topMargin * 10.0 + 3);
    g.titleHeight = Mm(k, 6);
    g.tagTop = Mm(k, topMargin * 10.0 + 10);
    g.tagLineHeight = Mm(k, 5);
    g.tagFont = Mm(k, 4);
    return g;
}

int CirclePrintLargest(int circleType, const _tagCirclePrintInfoSet& set, const _tagDevConfig& config) {
    constexpr int kAll = 48;
    if (circleType == 0 || !set.bTop[2]) return kAll;
    int largest = kAll;
    const int notes = static_cast<int>(std::count_if(set.bBottom, set.bBottom + 12, [](int f) { return f != 0; }));
    // Notes and tags each cost one line beyond their own number, and only when there are some: 3
    // notes and 2 used tags leave 47 - 3 - 3 = 41.
    if (notes > 0) largest = 47 - notes;
    if (config.FileTags.Shown) {
        int used = 0;
        for (int i = 0; i < FileTagCount(config); ++i) used += config.FileTags.Tags[i].Used == 1 ? 1 : 0;
        if (used > 0) largest -= used + 1;
    }
    return largest;
}

CirclePageGeometry LayoutCirclePage(const PageMetrics& page) {
    CirclePageGeometry g;
    const int side = Mm(page.k, 10);
    const int band = Mm(page.k, 15);
    g.area = {side, band, page.width - side, page.height - band};
    // Half the shorter side, so the circle fits the area; the centre below makes it touch the top
    // and right edges, and on a wide page the spare width stays at the left.
    g.R = static_cast<int16_t>(std::min(g.area.Width() / 2, g.area.Height() / 2));
    g.cx = g.area.right - g.R;
    g.cy = g.area.top + g.R;
    g.r0 = g.R / 10;
    return g;
}

int CircleNotesFirstLine(const _tagCirclePrintInfoSet& set, int channelLines) {
    const int m = channelLines < 2 ? 6 : channelLines + 5;
    return m + 1 + (AnyOf(set.bBottom, 0, 12) ? 1 : 0);
}

int64_t CircleDataCount(Time start, Time end, int interval) {
    if (interval <= 0) return 0;
    return (end - start) / interval + 1;
}

}  // namespace views::print

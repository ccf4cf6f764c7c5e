// Where the parts of the printed pages lie, as tables of cases.
#include <gtest/gtest.h>

#include <cstring>

#include "fixed_text.h"
#include "views/print/print_geometry.h"
#include "views/print/print_texts.h"

namespace views::print {
namespace {

// A landscape A4 page at 10 pixels per millimetre.
constexpr PageMetrics kPage{2970, 2100, 10.0};

// Builds a zeroed configuration whose channel i has states[i]. The list must fit both the channel
// array and the 8-bit count.
_tagDevConfig ConfigWithStates(const std::vector<uint8_t>& states) {
    _tagDevConfig config{};
    config.ChannelCount = static_cast<uint8_t>(states.size());
    for (size_t i = 0; i < states.size(); ++i) config.Chnl[i].State = states[i];
    return config;
}

// Names and texts go into every slot, but only the first `used` are marked as used. Count is set
// independently, so a test can have used entries beyond the count, or unused ones below it.
void AddTags(_tagDevConfig& config, int count, int used) {
    config.FileTags.Shown = 1;
    config.FileTags.Count = static_cast<uint32_t>(count);
    for (int i = 0; i < kMaxFileTags; ++i) {
        config.FileTags.Tags[i].Used = i < used ? 1 : 0;
        WriteFixedText(config.FileTags.Tags[i].Name, ("tag" + std::to_string(i)).c_str());
        WriteFixedText(config.FileTags.Tags[i].Text, "批号");
    }
}

TEST(ListGroups, EveryListedChannelLandsInExactlyOneGroupOfAtMostSixteen) {
    struct Case {
        const char* name;
        std::vector<uint8_t> states;
        std::vector<size_t> groupSizes;
    };
    std::vector<uint8_t> hiddenFirst(40, kChannelShown);
    // Ten of the forty are hidden, which leaves 30, split 16 and 14. Groups must therefore be cut
    // from the listed channels and not from the slots.
    for (int i = 0; i < 10; ++i) hiddenFirst[i] = kChannelHidden;
    std::vector<uint8_t> mixed(40, kChannelShown);
    // Slots 0, 3 .. 39 are fourteen channels, leaving 26. Slot 1 still counts as list-only but
    // shown, slot 2 drops out, and 25 split into 16 and 9.
    for (int i = 0; i < 40; i += 3) mixed[i] = kChannelNeverListed;
    mixed[1] = kListOnlyChannelShown;
    mixed[2] = kListOnlyChannelHidden;
    const Case cases[] = {
        {"all shown", std::vector<uint8_t>(32, kChannelShown), {16, 16}},
        {"hidden slots before shown ones", hiddenFirst, {16, 14}},
        {"mixed states", mixed, {16, 9}},
        {"none shown", std::vector<uint8_t>(5, kChannelHidden), {}},
    };
    for (const Case& c : cases) {
        const _tagDevConfig config = ConfigWithStates(c.states);
        const auto groups = ListChannelGroups(config);
        std::vector<size_t> sizes;
        std::vector<int> seen;
        for (const auto& group : groups) {
            sizes.push_back(group.size());
            // The groups are joined in order; equality with ListedChannels then rules out a lost,
            // repeated or reordered channel at once.
            seen.insert(seen.end(), group.begin(), group.end());
        }
        EXPECT_EQ(sizes, c.groupSizes) << c.name;
        EXPECT_EQ(seen, ListedChannels(config)) << c.name;
    }
}

TEST(ListPages, CountCoversEveryRowOfTheRangeForEveryGroup) {
    // start and end are the selection, first and last the limits of the file, span the seconds
    // between rows. The remaining fields are the range after clamping and what it yields.
    struct Case {
        const char* name;
        Time start, end, first, last;
        int64_t span;
        int groups;
        Time rangeStart, rangeEnd;
        int64_t rows;
        int pages;
    };
    // Both ends of a range count, so 0 to 40 * 60 at 60 s is 41 rows and needs two pages of forty.
    // A start equal to the end runs on to the end of the file, and a span of 0 gives no rows
    // instead of a division by zero.
    const Case cases[] = {
        {"forty records", 0, 39 * 60, 0, 9999, 60, 1, 0, 39 * 60, 40, 1},
        // The forty-first row starts a second page instead of being lost.
        {"forty-one records", 0, 40 * 60, 0, 9999, 60, 1, 0, 40 * 60, 41, 2},
        {"two groups", 0, 40 * 60, 0, 9999, 60, 2, 0, 40 * 60, 41, 4},
        {"single click prints to the end", 600, 600, 0, 600 + 99 * 10, 10, 1, 600, 600 + 99 * 10, 100, 3},
        // A selection dragged upwards is the same range.
        {"made upwards", 1000, 10, 0, 5000, 10, 1, 10, 1000, 100, 3},
        // Nothing selected: the list's selection lies at 0, before the file.
        {"nothing selected", 0, 0, 1700000000, 1700000000 + 99 * 5, 5, 1, 1700000000, 1700000000 + 99 * 5, 100, 3},
        {"start before the file", 100, 1000, 500, 5000, 10, 1, 500, 1000, 51, 2},
        {"end after the file", 4000, 9000, 500, 5000, 10, 1, 4000, 5000, 101, 3},
        {"no row span", 0, 100, 0, 100, 0, 1, 0, 100, 0, 0},
        {"no group", 0, 100, 0, 100, 10, 0, 0, 100, 11, 0},
    };
    for (const Case& c : cases) {
        const ListPrintRange range = ListRangeOf(c.start, c.end, c.first, c.last, c.span);
        EXPECT_EQ(range.start, c.rangeStart) << c.name;
        EXPECT_EQ(range.end, c.rangeEnd) << c.name;
        EXPECT_EQ(ListPrintRows(range), c.rows) << c.name;
        // Pages are the row blocks, rounded up, times the groups: 41 rows in two groups make 2 * 2
        // = 4.
        EXPECT_EQ(ListPrintPageCount(c.groups, range), c.pages) << c.name;
    }
}

TEST(ListPages, PagesRunThroughTheGroupsBeforeTheNextFortyRows) {
    // A hundred rows, five seconds apart, make three blocks of forty; with three groups that is
    // nine pages.
    const ListPrintRange range{1000, 1000 + 99 * 5, 5};
    struct Case {
        int page;
        int group;
        Time firstRow;
        int64_t sequence;
    };
    // Page numbers start at 1. Page 4 with three groups is block (4 - 1) / 3 = 1 and group 0, so
    // it begins forty rows on: time 1000 + 40 * 5 = 1200 and sequence number 41.
    const Case cases[] = {{1, 0, 1000, 1},  {2, 1, 1000, 1},  {3, 2, 1000, 1},
                          {4, 0, 1200, 41}, {6, 2, 1200, 41}, {7, 0, 1400, 81}};
    for (const Case& c : cases) {
        const ListPageSlice slice = SliceOfPage(c.page, 3, range);
        EXPECT_EQ(slice.group, c.group) << c.page;
        EXPECT_EQ(slice.firstRow, c.firstRow) << c.page;
        EXPECT_EQ(slice.firstSequence, c.sequence) << c.page;
    }
}

TEST(ListPages, FrameTopMovesFiveMillimetresForEveryThreeTags) {
    struct Case {
        int tags;
        int topMargin;
        int top;
    };
    // The first three tags fit above the frame without moving it. Four need a second line, 160 +
    // 50 = 210, and seven a third. A top margin of 2 adds 2 * 100 pixels, as a margin unit is 10
    // mm.
    const Case cases[] = {{0, 0, 160}, {3, 0, 160}, {4, 0, 210}, {6, 0, 210}, {7, 0, 260}, {0, 2, 360}};
    for (const Case& c : cases) EXPECT_EQ(LayoutListPage(kPage, 0, c.topMargin, c.tags, 3).frame.top, c.top) << c.tags;

    const ListPageGeometry g = LayoutListPage(kPage, 1, 0, 0, 3);
    EXPECT_EQ(g.frame.left, 150);
    EXPECT_EQ(g.frame.right, 2920);
    EXPECT_EQ(g.frame.bottom, 2020);
    // 1860 / 43 is about 43.3 and is cut to 43. The divisor is three more than the forty data
    // rows.
    EXPECT_EQ(g.rowHeight, static_cast<int>((2020 - 160) / 43.0f));
    // Fewer than five channels: the sequence column is an eighth of the frame.
    EXPECT_EQ(g.sequenceWidth, (2920 - 150) / 8);
    // The time column is twice the sequence column, so the two take three shares of the width: 3 *
    // 346 = 1038 of 2770, and the three channels divide the remaining 1732 into 577 each.
    EXPECT_EQ(g.timeWidth, 2 * g.sequenceWidth);
    EXPECT_EQ(g.channelWidth, (2920 - 150 - 3 * g.sequenceWidth) / 3);
    // With sixteen channels the same three shares are added to the channels, which gives 19
    // columns of equal share and a width of 145.
    EXPECT_EQ(LayoutListPage(kPage, 1, 0, 0, 16).sequenceWidth, (2920 - 150) / 19);
}

TEST(ListPages, HeaderFontShrinksWithMoreColumns) {
    // The pairs sit on both sides of each step, at 8/9, 10/11 and 13/14, where a wrong comparison
    // would show.
    const std::pair<int, double> cases[] = {{1, 0.8},   {8, 0.8},   {9, 0.7},  {10, 0.7},
                                            {11, 0.65}, {13, 0.65}, {14, 0.6}, {16, 0.6}};
    for (const auto& [channels, factor] : cases) EXPECT_EQ(ListHeaderFontFactor(channels), factor) << channels;
}

TEST(CurvePage, FooterRowsAndFrameBottom) {
    struct Case {
        const char* name;
        int notesOn;  // the first n notes
        bool legend;
        int tags;
        int shown;
        int rows;
        int firstNoteRow;
    };
    // Legend, notes and tags are consistent with four to a row: nine channels take 3 rows, twelve
    // notes 3 and five tags 2, eight in all. With nothing to show one row remains, which also
    // keeps the row height below from dividing by zero.
    const Case cases[] = {
        {"nothing", 0, false, 0, 3, 1, 0},
        {"legend of five", 0, true, 0, 5, 2, 2},
        {"three note groups", 12, false, 0, 3, 3, 0},
        {"all", 12, true, 5, 9, 3 + 2 + 3, 3},
        {"one note and tags", 1, false, 4, 3, 2, 0},
    };
    for (const Case& c : cases) {
        _tagCurvePrintInfoSet set{};
        for (int i = 0; i < c.notesOn; ++i) set.bBottom[i] = 1;
        set.bChnl = c.legend ? 1 : 0;
        const CurvePageGeometry g = LayoutCurvePage(kPage, set, c.tags, c.shown, 0, 0);
        EXPECT_EQ(g.footerRows, c.rows) << c.name;
        // The notes follow the legend directly, so with nine channels they start at row 3, and
        // with the legend off at row 0.
        EXPECT_EQ(CurveFirstNoteRow(set, c.shown), c.firstNoteRow) << c.name;
        // Beyond two rows the frame's bottom moves up 4 mm a row.
        EXPECT_EQ(g.Y1, 2100 - 150 - 40 * std::max(0, c.rows - 2)) << c.name;
        // The footer is shared evenly among its rows, with the remainder of the integer division
        // left over.
        EXPECT_EQ(g.rowHeight, (2100 - g.footerTop) / c.rows) << c.name;
    }
}

TEST(CurvePage, MarginsAndScalesPlaceTheFrameAndThePlot) {
    _tagCurvePrintInfoSet set{};
    set.LeftMargin = 2;
    set.TopMargin = 1;
    // The last two arguments, 2 and 1, set the room for scales beside the plot: three widths K on
    // the left and one on the right.
    const CurvePageGeometry g = LayoutCurvePage(kPage, set, 0, 1, 2, 1);
    // Left margin 2 adds 2 * 100 pixels to the base of 50.
    EXPECT_EQ(g.X0, 250);
    EXPECT_EQ(g.Y0, 300);
    EXPECT_EQ(g.X1, 2920);
    EXPECT_EQ(g.K, 150);
    EXPECT_EQ(g.L, 250 + 3 * 150);
    EXPECT_EQ(g.R, 2920 - 150);
    EXPECT_EQ(g.Yp, g.Y1 - 100);
    EXPECT_EQ(g.titleTop, 120);
    EXPECT_EQ(g.headerTop, 220);
}

TEST(CurvePage, HeaderItemsShareTheGapAndALoneItemGetsNone) {
    struct Case {
        const char* name;
        std::vector<int> bytes;
        int printTime;
        std::vector<int> lefts;
    };
    // Font 38: an item of n bytes is estimated 19n wide.
    const Case cases[] = {
        {"alone", {0, 20, 0, 0}, 0, {100, 100, 100, 100}},
        {"two and the print time", {10, 0, 20, 0}, 30, {100, 100, 100 + 190 + (2000 - 19 * 60) / 4, 100}},
        {"device missing", {0, 10, 10, 0}, 0, {100, 100, 100 + 190 + (2000 - 19 * 20) / 4, 100}},
    };
    // For 10 and 20 bytes and a print time of 30, the text is taken as 19 * 60 = 1140 wide. A
    // quarter of the free 860 is 215, so the second item begins at 100 + 190 + 215 = 505. Empty
    // items stay at the left edge.
    for (const Case& c : cases) EXPECT_EQ(CurveHeaderLefts(100, 2100, 38, c.bytes, c.printTime), c.lefts) << c.name;
    // The six Chinese characters alone would be 18 bytes in UTF-8, so the count is not the UTF-8
    // length.
    EXPECT_EQ(HeaderTextBytes("设备名称:锅炉"), 14);
    // A text of 64 bytes counts as 0 and so takes no part in the layout.
    EXPECT_EQ(HeaderTextBytes(std::string(64, 'x')), 0);
}

TEST(CurvePage, ScaleLabelsKeepClearOfEachOtherAndTheEnds) {
    struct Case {
        const char* name;
        std::vector<int> ys;  // bottom first
        std::vector<bool> labelled;
    };
    // Axis from 100 (top) to 1000 (bottom), labels 30 high: 45 of room at the ends.
    const Case cases[] = {
        {"even ticks", {1000, 775, 550, 325, 100}, {true, true, true, true, true}},
        {"crowded ticks", {1000, 990, 970, 940, 100}, {true, false, false, true, true}},
        {"near the top", {1000, 500, 130, 100}, {true, true, false, true}},
        {"last crowds a lone bottom label", {1000, 980}, {true, false}},
        {"first crowds the top", {120, 100}, {false, true}},
    };
    // The end labels win over their neighbours. At 940 a tick is 60 above the bottom label and
    // keeps its own; at 970 it is only 30 away and loses it. Even the first tick gives way when
    // the top one is too near.
    for (const Case& c : cases) EXPECT_EQ(PrintedScaleLabels(c.ys, 100, 1000, 30), c.labelled) << c.name;
}

TEST(CurvePage, TimeAxisTicksFollowTheGridAndSpaceTheirLabels) {
    // Records every 10 s from 0, a grid of 60 s, 600 pixels for 600 s.
    const auto ticks = PrintedTimeTicks(0, 0, 0, 600, 60, 10, 601, 25);
    // Grid lines at 60 to 540 count; those on the plot's edges, 0 and 600, do not.
    ASSERT_EQ(ticks.size(), 9u);
    EXPECT_EQ(ticks.front().time, 60);
    EXPECT_EQ(ticks.front().x, 60);
    EXPECT_FALSE(ticks.front().labelled);  // closer than 3a to the left edge
    // With a = 25 the first label needs 75 pixels on its left, so 120 gets it. The next must be
    // 150 further on, at 270 or later, and the tick at 300 is the first there.
    EXPECT_TRUE(ticks[1].labelled);
    EXPECT_FALSE(ticks[2].labelled);  // less than 6a after the last label
    EXPECT_FALSE(ticks[3].labelled);
    EXPECT_TRUE(ticks[4].labelled);
    // A grid of 0 gives no ticks and must not hang or divide by zero.
    EXPECT_TRUE(PrintedTimeTicks(0, 0, 0, 600, 0, 10, 601, 25).empty());
}

// Ticks and labels of the printed axis thinned to what fits: grid ticks at
// least a apart, labels 6a apart and whole inside the plot, and labels on a
// file shorter than its grid spacing (between the grid's lines).
TEST(CurvePage, TimeAxisThinsToWhatFits) {
    struct Case {
        const char* name;
        Time plotStart, plotEnd;
        int64_t grid;
        int interval, width, a;
        int minLabels;
    };
    // In the first case grid lines would lie 0.12 pixels apart and must be thinned. In the last no
    // grid line falls inside the 95 seconds, so the labels have to come from ticks off the grid.
    const Case cases[] = {
        {"ten million seconds, a grid of 500", 0, 10'000'000, 500, 1, 2400, 25, 10},
        {"a plot ending on a tick", 0, 6000, 600, 10, 600, 25, 2},
        {"a 95-second file, a grid of 400 s", 0, 95, 400, 5, 2400, 25, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto ticks =
            PrintedTimeTicks(c.plotStart, c.plotStart, c.plotStart, c.plotEnd, c.grid, c.interval, c.width, c.a);
        int labels = 0;
        // A start far to the left lets the first tick and the first label pass the distance
        // checks.
        int lastLabel = -100000;
        int lastGrid = -100000;
        for (const PrintedTimeTick& tick : ticks) {
            if (tick.grid) {
                // One pixel of slack allows for positions rounded to whole pixels.
                EXPECT_GE(tick.x - lastGrid, c.a - 1);
                lastGrid = tick.x;
            }
            if (!tick.labelled) continue;
            ++labels;
            EXPECT_GE(tick.x - 3 * c.a, 0);
            EXPECT_LE(tick.x + 3 * c.a, c.width);
            EXPECT_GE(tick.x - lastLabel, 6 * c.a);
            lastLabel = tick.x;
        }
        // A lower bound is needed because an axis without labels would pass the other checks.
        EXPECT_GE(labels, c.minLabels);
    }
}

TEST(CirclePage, LargestChannelListBesideNotesAndTags) {
    struct Case {
        const char* name;
        int circleType;
        bool channelsItem;
        int notes;
        int usedTags;
        int largest;
    };
    // From 48 lines each block takes its entries and one more: twelve notes and ten tags leave 48
    // - 13 - 11 = 24. With a circle type of 0 or the channel item off, notes and tags cost
    // nothing.
    const Case cases[] = {
        {"one channel", 0, true, 12, 10, 48},
        {"channel list off", 1, false, 12, 10, 48},
        {"nothing else", 1, true, 0, 0, 48},
        {"one note", 1, true, 1, 0, 46},
        {"twelve notes, ten tags", 1, true, 12, 10, 24},
        {"tags only", 1, true, 0, 3, 44},
    };
    for (const Case& c : cases) {
        _tagCirclePrintInfoSet set{};
        set.bTop[2] = c.channelsItem ? 1 : 0;
        for (int i = 0; i < c.notes; ++i) set.bBottom[i] = 1;
        _tagDevConfig config{};
        // Count stays at 10 while fewer are marked used, so the room taken must follow the used
        // tags alone.
        if (c.usedTags > 0) AddTags(config, 10, c.usedTags);
        EXPECT_EQ(CirclePrintLargest(c.circleType, set, config), c.largest) << c.name;
    }
}

TEST(CirclePage, ChartTouchesTheRightAndTopOfTheArea) {
    const CirclePageGeometry g = LayoutCirclePage(kPage);
    EXPECT_EQ(g.area.left, 100);
    EXPECT_EQ(g.area.top, 150);
    EXPECT_EQ(g.R, (2100 - 300) / 2);
    // The chart's right edge is cx + R = 2870 and its top is cy - R = 150, the area's own limits.
    EXPECT_EQ(g.cx, 2870 - g.R);
    EXPECT_EQ(g.cy, 150 + g.R);
    EXPECT_EQ(g.r0, g.R / 10);
    // An hour at one-second intervals holds 3601 records.
    EXPECT_EQ(CircleDataCount(0, 3600, 1), 3601);
    // An interval of 0 gives a count of 0 instead of a division by zero.
    EXPECT_EQ(CircleDataCount(0, 3600, 0), 0);
    _tagCirclePrintInfoSet set{};
    EXPECT_EQ(CircleNotesFirstLine(set, 1), 7);
    EXPECT_EQ(CircleNotesFirstLine(set, 4), 10);
    set.bBottom[5] = 1;
    EXPECT_EQ(CircleNotesFirstLine(set, 0), 8);
}

TEST(FileTags, OnlyUsedEntriesBelowTheCountWhenTagsAreShown) {
    _tagDevConfig config{};
    // Ten entries are marked used but the count is 4, so those from 4 on must be ignored; clearing
    // entry 1 then leaves a gap inside the count.
    AddTags(config, 4, 10);
    config.FileTags.Tags[1].Used = 0;
    EXPECT_EQ(FileTagTexts(config, ": "), (std::vector<std::string>{"tag0: 批号", "tag2: 批号", "tag3: 批号"}));
    config.FileTags.Shown = 0;
    EXPECT_TRUE(FileTagTexts(config, ": ").empty());
}

}  // namespace
}  // namespace views::print

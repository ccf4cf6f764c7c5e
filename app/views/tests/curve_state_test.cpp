#include "views/model/curve_state.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace views {
namespace {

// 1001 records every 10 s from 100000 on; an 868 x 600 client with no
// auxiliary scales: strip and plot 800 pixels wide from client x 68.
constexpr Time kFirst = 100000;
constexpr Time kLast = kFirst + 10000;
constexpr int kInterval = 10;

class Curve : public ::testing::Test {
protected:
    void SetUp() override {
        state.SetLayout(LayoutCurve({0, 0, 868, 600}, {}));
        state.SetData(kFirst, kLast, kInterval, 4);
        state.PrepareDrawing();
    }
    int StripX(int p) const { return state.Layout().Offset() + p; }
    static constexpr int kStripY = 50;
    static constexpr int kPlotY = 300;

    CurveState state;
};

TEST_F(Curve, APlotWithoutAnEndShowsOnePlotWidthFromTheFirstRecord) {
    EXPECT_EQ(state.plotStart(), kFirst);
    EXPECT_EQ(state.plotEnd(), kFirst + kInterval * 800);
    EXPECT_EQ(state.RecordsPerPixel(), 1);
    EXPECT_EQ(state.cursorB(), kFirst);
}

TEST_F(Curve, DraggingInTheStripSetsThePlotToTheDraggedTimes) {
    state.PressLeft(StripX(100), kStripY);
    EXPECT_FALSE(state.windowSelected());
    state.MoveMouse(StripX(300), kStripY, true, nullptr);
    ASSERT_TRUE(state.windowSelected());
    EXPECT_EQ(state.plotStart(), PixelToTime(800, kFirst, kLast, 100, kInterval));
    EXPECT_EQ(state.plotEnd(), PixelToTime(800, kFirst, kLast, 300, kInterval));
    EXPECT_EQ(state.VisibleRange().start, state.plotStart());
    EXPECT_EQ(state.VisibleRange().end, state.plotEnd());

    // Dragging leftward past the marker gives the same window the other way.
    CurveState other = state;
    other.PressLeft(StripX(300), kStripY);
    other.MoveMouse(StripX(100), kStripY, true, nullptr);
    EXPECT_EQ(other.plotStart(), state.plotStart());
    EXPECT_EQ(other.plotEnd(), state.plotEnd());
}

TEST_F(Curve, AClickInsideTheWindowWithoutMovingLeavesAMarker) {
    state.PressLeft(StripX(100), kStripY);
    state.MoveMouse(StripX(300), kStripY, true, nullptr);
    HoverShape shape{};
    state.MoveMouse(StripX(150), kStripY, false, &shape);
    EXPECT_EQ(shape, HoverShape::InsideWindow);
    state.PressLeft(StripX(150), kStripY);
    state.ReleaseLeft(StripX(150), kStripY);
    EXPECT_FALSE(state.windowSelected());
    const Time start = PixelToTime(800, kFirst, kLast, 150, kInterval);
    EXPECT_EQ(state.plotStart(), start);
    EXPECT_EQ(state.plotEnd(), start + 800 * kInterval);
}

TEST_F(Curve, MovingTheWindowKeepsItsWidthAtTheEdges) {
    state.PressLeft(StripX(100), kStripY);
    state.MoveMouse(StripX(300), kStripY, true, nullptr);
    state.MoveMouse(StripX(200), kStripY, false, nullptr);
    state.PressLeft(StripX(200), kStripY);
    state.MoveMouse(StripX(2000), kStripY + 1, true, nullptr);  // outside the strip: nothing
    state.MoveMouse(StripX(790), kStripY, true, nullptr);
    EXPECT_EQ(std::max(state.windowEdge1(), state.windowEdge2()), 799);
    EXPECT_EQ(std::abs(state.windowEdge2() - state.windowEdge1()), 200);
    EXPECT_EQ(state.plotEnd(), kLast);
    state.MoveMouse(StripX(0), kStripY, true, nullptr);
    EXPECT_EQ(std::min(state.windowEdge1(), state.windowEdge2()), 0);
    EXPECT_EQ(std::abs(state.windowEdge2() - state.windowEdge1()), 200);
    EXPECT_EQ(state.plotStart(), kFirst);
}

TEST_F(Curve, DraggingAnEdgeMovesThatEdgeAndNeverPastTheStrip) {
    // A window drawn rightward from its marker: edge 1 is the larger one.
    state.PressLeft(StripX(100), kStripY);
    state.MoveMouse(StripX(300), kStripY, true, nullptr);
    HoverShape shape{};
    state.MoveMouse(StripX(100), kStripY, false, &shape);  // on the smaller edge
    EXPECT_EQ(shape, HoverShape::SizeEdge);
    state.PressLeft(StripX(100), kStripY);
    state.MoveMouse(StripX(40), kStripY, true, nullptr);
    EXPECT_EQ(std::min(state.windowEdge1(), state.windowEdge2()), 40);
    EXPECT_EQ(std::max(state.windowEdge1(), state.windowEdge2()), 300);
    state.MoveMouse(StripX(0), kStripY, true, nullptr);
    state.MoveMouse(StripX(0) - 1, kStripY, true, nullptr);  // outside the strip
    EXPECT_EQ(std::min(state.windowEdge1(), state.windowEdge2()), 0);

    state.MoveMouse(StripX(300), kStripY, false, &shape);  // on the larger edge
    state.PressLeft(StripX(300), kStripY);
    state.MoveMouse(StripX(799), kStripY, true, nullptr);
    EXPECT_EQ(std::max(state.windowEdge1(), state.windowEdge2()), 799);
    EXPECT_EQ(state.plotEnd(), kLast);
}

TEST_F(Curve, ArrowKeysKeepCursorBInsideTheFileAndThePlot) {
    state.PressLeft(StripX(0), kPlotY);  // a click in the plot activates cursor B
    EXPECT_EQ(state.cursorB(), kFirst);
    for (int i = 0; i < 5; ++i) state.ArrowKey(false);
    EXPECT_EQ(state.cursorB(), kFirst);
    for (int i = 0; i < 5000; ++i) state.ArrowKey(true);
    EXPECT_EQ(state.cursorB(), state.plotEnd());

    state.SelectAll();
    for (int i = 0; i < 5000; ++i) state.ArrowKey(true);
    EXPECT_EQ(state.cursorB(), kLast);
}

TEST_F(Curve, AClickBeforeTheFirstRecordPutsCursorBOnIt) {
    state.LiveRefresh(kFirst, kFirst + 50);  // a live plot that starts before the data
    state.PressLeft(StripX(0), kPlotY);
    EXPECT_EQ(state.cursorB(), kFirst);
    EXPECT_EQ(state.cursorA(), kFirst);
}

TEST_F(Curve, LiveFollowingIgnoresTheStripAndFollowsTheNewestRecord) {
    state.LiveRefresh(kFirst, kLast);
    EXPECT_TRUE(state.liveFollowing());
    EXPECT_EQ(state.plotEnd(), kLast);
    EXPECT_EQ(state.plotStart(), kLast - 800 * kInterval);
    EXPECT_EQ(state.cursorB(), kLast);
    const CurveReaction reaction = state.PressLeft(StripX(100), kStripY);
    EXPECT_FALSE(reaction.repaint);
    EXPECT_EQ(state.plotEnd(), kLast);

    // A cursor placed while following stays where the user put it while it
    // remains in the plot.
    state.PressLeft(StripX(400), kPlotY);
    const Time placed = state.cursorB();
    state.LiveRefresh(kFirst, kLast + 10);
    EXPECT_EQ(state.cursorB(), placed);
    // The follow box stops following; the data then stays as it was.
    state.PressLeft(state.Layout().FollowBox().left + 1, state.Layout().FollowBox().top + 1);
    EXPECT_FALSE(state.follow());
    state.LiveRefresh(kFirst, kLast + 20);
    EXPECT_EQ(state.last(), kLast + 10);
}

TEST_F(Curve, SetTimeRange) {
    // One instant near the end shows the last plot width and both cursors on it.
    state.SetTimeRange(kLast - 30, kLast - 30);
    EXPECT_FALSE(state.windowSelected());
    EXPECT_EQ(state.plotEnd(), kLast);
    EXPECT_EQ(state.plotStart(), kLast - 800 * kInterval);
    EXPECT_EQ(state.cursorA(), kLast - 30);
    EXPECT_EQ(state.cursorB(), kLast - 30);
    // Near the start the plot cannot begin before the first record.
    state.SetTimeRange(kFirst + 100, kFirst + 100);
    EXPECT_EQ(state.plotStart(), kFirst);
    // A span, handed over either way round.
    state.SetTimeRange(kFirst + 2000, kFirst + 1000);
    EXPECT_TRUE(state.windowSelected());
    EXPECT_EQ(state.plotStart(), kFirst + 1000);
    EXPECT_EQ(state.plotEnd(), kFirst + 2000);
    EXPECT_EQ(state.cursorB(), kFirst + 1000);
}

TEST_F(Curve, GoToTimeMovesThePlotOnlyWhenTheTimeIsOutside) {
    state.SelectAll();
    state.GoToTime(kFirst + 500);
    EXPECT_TRUE(state.windowSelected());
    EXPECT_EQ(state.cursorB(), kFirst + 500);
    state.SetTimeRange(kFirst, kFirst + 1000);
    state.GoToTime(kFirst + 5000);
    EXPECT_FALSE(state.windowSelected());
    EXPECT_EQ(state.plotStart(), kFirst + 2000);  // fewer than a plot width follow
    EXPECT_EQ(state.plotEnd(), kLast);
}

TEST_F(Curve, CursorAndExportRanges) {
    state.LiveRefresh(kFirst, kFirst + 100);
    state.PressLeft(StripX(0), kPlotY);
    EXPECT_EQ(state.CursorTime(), kFirst);
    EXPECT_EQ(state.ExportRange().start, kFirst);
    EXPECT_EQ(state.ExportRange().end, kFirst + 100);
}

TEST_F(Curve, GridAndTimeAxis) {
    EXPECT_TRUE(state.GridLines(0).empty());
    EXPECT_TRUE(state.TimeAxisTicks(0).empty());
    // Every 10 records over a plot of 800 records from the first: lines after
    // the axis start, 10 pixels apart.
    const std::vector<int> lines = state.GridLines(10);
    ASSERT_EQ(lines.size(), 79u);
    EXPECT_EQ(lines.front(), 10);
    EXPECT_EQ(lines[1], 20);
    const std::vector<TimeAxisTick> ticks = state.TimeAxisTicks(10);
    ASSERT_EQ(ticks.size(), 79u);
    EXPECT_FALSE(ticks[0].major);  // x 9 is too close to the left end
    EXPECT_TRUE(ticks[3].major);   // x 39
    EXPECT_TRUE(ticks[3].labelled);
    EXPECT_FALSE(ticks[4].major);
    EXPECT_TRUE(ticks[10].major);  // x 109, 70 pixels on
    // A grid far denser than the pixels is thinned to lines at least eight
    // pixels apart, not one on every pixel.
    state.SelectAll();
    CurveState dense = state;
    dense.SetData(0, 1 << 30, 1, 4);
    dense.SelectAll();
    const std::vector<int> every = dense.GridLines(1);
    EXPECT_LE(every.size(), 100u);
    EXPECT_GE(every.size(), 40u);
}

// Labels and grid lines thinned to what fits, whatever the file and the plot:
// labels whole inside the plot and a label's width apart, ticks and lines
// apart, and labels on a file shorter than its grid spacing.
TEST(CurveAxis, LabelsAndGridLinesThinToWhatFits) {
    constexpr Time kT = 1'700'000'000;
    struct Case {
        const char* name;
        Time first, last;
        int interval, gridRecords, labelWidth;
        bool wholeFile;
        int minLabels;
    };
    const Case cases[] = {
        {"a plot width from the first record", kT, kT + 100000, 10, 10, 70, false, 8},
        {"ten million records zoomed out", kT, kT + 10'000'000 - 1, 1, 500, 90, true, 5},
        {"a year of minutes", kT, kT + 365 * 86400, 60, 60, 110, true, 4},
        {"wide labels", kT, kT + 8000, 10, 10, 200, false, 2},
        {"a 95-second file, a grid longer than it", kT, kT + 95, 5, 80, 80, true, 2},
        {"a 95-second file of single seconds", kT, kT + 95, 1, 80, 80, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurveState state;
        state.SetLayout(LayoutCurve({0, 0, 868, 600}, {}));
        state.SetData(c.first, c.last, c.interval, 4);
        if (c.wholeFile) state.SelectAll();
        state.PrepareDrawing();
        const int width = state.PlotWidth();
        const std::vector<TimeAxisTick> ticks = state.TimeAxisTicks(c.gridRecords, c.labelWidth);
        int labels = 0;
        int lastLabel = -100000;
        int lastTick = -100000;
        for (const TimeAxisTick& tick : ticks) {
            EXPECT_GE(tick.x - lastTick, CurveState::kMinTickPixels - 1) << "tick at " << tick.x;
            lastTick = tick.x;
            if (!tick.labelled) continue;
            ++labels;
            EXPECT_GE(tick.x - c.labelWidth / 2, 0) << "cut at the left, " << tick.x;
            EXPECT_LE(tick.x + c.labelWidth / 2, width) << "cut at the right, " << tick.x;
            EXPECT_GE(tick.x - lastLabel, std::max(c.labelWidth, CurveState::kMinLabelPixels)) << tick.x;
            EXPECT_GE(tick.time, c.first);
            lastLabel = tick.x;
        }
        EXPECT_GE(labels, c.minLabels);
        const std::vector<int> lines = state.GridLines(c.gridRecords);
        for (size_t i = 1; i < lines.size(); ++i)
            EXPECT_GE(lines[i] - lines[i - 1], CurveState::kMinGridPixels - 1) << lines[i];
    }
}

TEST_F(Curve, NoIntervalIsNoData) {
    CurveState empty;
    empty.SetLayout(state.Layout());
    empty.SetData(kFirst, kLast, 0, 4);
    EXPECT_FALSE(empty.HasData());
    EXPECT_FALSE(empty.PressLeft(StripX(10), kStripY).repaint);
    EXPECT_FALSE(empty.ArrowKey(true).repaint);
    EXPECT_TRUE(empty.GridLines(10).empty());
}

TEST_F(Curve, WheelScrollsTheInformationBoxWhileChannelsRemain) {
    state.SetInfoRows(2);
    EXPECT_TRUE(state.Wheel(-120).repaint);
    EXPECT_TRUE(state.Wheel(-120).repaint);
    EXPECT_FALSE(state.Wheel(-120).repaint);  // 4 channels, 2 rows from channel 2
    EXPECT_EQ(state.InfoFirst(), 2);
    state.SetInfoRows(4);
    state.Wheel(120);
    state.Wheel(120);
    EXPECT_FALSE(state.Wheel(120).repaint);
    EXPECT_EQ(state.InfoFirst(), 0);
}

}  // namespace
}  // namespace views

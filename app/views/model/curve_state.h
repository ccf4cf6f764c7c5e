#pragma once
// What the trend-curve chart shows and how mouse and keys move it, without a
// window: the data's times, the strip window (the span or marker selected in
// the overview strip), the plot range, cursors A and B, live following and the
// first channel of the cursor information box. The widget hands in events in
// client pixels and repaints when told to; every time stays within what the
// pixels and the data allow.
#include <cstdint>
#include <vector>

#include "views/model/curve_layout.h"
#include "views/model/time_axis.h"

namespace views {

// Mouse pointer shapes over the strip window.
enum class HoverShape { Arrow, SizeEdge, InsideWindow };

struct CurveReaction {
    bool repaint = false;
    bool reportCursors = false;  // the cursor times changed: tell the cursor-value window
};

// One tick of the time axis under the plot, x relative to the plot's left edge.
struct TimeAxisTick {
    int x = 0;
    bool major = false;
    bool labelled = false;  // a major tick at or after the first record carries date and time
    Time time = 0;
};

class CurveState {
public:
    // The data set; window start, plot start and cursor B go to the first
    // record. A record interval of 0 or less leaves the chart without data.
    void SetData(Time first, Time last, int interval, int channels);
    void ClearData();
    bool HasData() const { return hasData_; }

    void SetLayout(const CurveLayout& layout);
    const CurveLayout& Layout() const { return layout_; }
    int PlotWidth() const { return layout_.plot.Width(); }
    int StripWidth() const { return layout_.strip.Width(); }

    // Before a full redraw: the strip edges and cursor B's pixel from their times.
    void SyncPixels();
    // Before drawing: the plot range fix-ups of a drawing pass (inside the
    // data when not live; a plot that has no end yet spans one plot width).
    void PrepareDrawing();

    // The range operations of the page and the view.
    void SetTimeRange(Time t1, Time t2);
    void SelectAll();
    void GoToTime(Time t);
    // A live refresh with the data's newest times.
    void LiveRefresh(Time first, Time last);

    // Input, in client coordinates.
    CurveReaction PressLeft(int x, int y);
    CurveReaction MoveMouse(int x, int y, bool leftButtonOnly, HoverShape* shape);
    CurveReaction ReleaseLeft(int x, int y);
    CurveReaction Wheel(int delta);
    CurveReaction ArrowKey(bool right);

    // Cursor B, but never before the first record.
    Time CursorTime() const;
    // The selected window's plot range, or cursor B for both ends.
    TimeRange VisibleRange() const;
    // The plot range within the data.
    TimeRange ExportRange() const;

    // Where the time-grid lines of a spacing of `gridRecords` records fall
    // (plot x), thinned to whole multiples of it that leave kMinGridPixels
    // between lines; none without a spacing.
    std::vector<int> GridLines(int gridRecords) const;
    // The time axis under the plot: ticks on the grid (thinned as the lines,
    // to kMinTickPixels), labels `labelWidth` pixels wide on ticks at least
    // that (and never less than kMinLabelPixels) apart and whole inside the
    // plot's width. When the grid leaves fewer than two labels (a file
    // shorter than its spacing), the ticks follow the finest whole number of
    // records that keeps the labels apart instead.
    std::vector<TimeAxisTick> TimeAxisTicks(int gridRecords, int labelWidth = kMinLabelPixels) const;
    static constexpr int kMinGridPixels = 8;
    static constexpr int kMinTickPixels = 4;
    static constexpr int kMinLabelPixels = 70;
    // The start of the time axis: the plot start, or one plot width before
    // the last record when fewer records remain.
    Time AxisStart() const;
    // Records per plot pixel, at least 1.
    int RecordsPerPixel() const;

    // The information box: rows it can list (set by the widget as it lays the
    // box out) and its first channel.
    void SetInfoRows(int rows) { infoRows_ = rows; }
    int InfoFirst() const { return infoFirst_; }

    Time first() const { return first_; }
    Time last() const { return last_; }
    int interval() const { return interval_; }
    Time plotStart() const { return plotStart_; }
    Time plotEnd() const { return plotEnd_; }
    Time cursorA() const { return cursorA_; }
    Time cursorB() const { return cursorB_; }
    int cursorX() const { return xCursor_; }
    bool windowSelected() const { return window_; }
    int windowEdge1() const { return xWin1_; }
    int windowEdge2() const { return xWin2_; }
    bool live() const { return live_; }
    bool follow() const { return follow_; }
    bool& FollowFlag() { return follow_; }
    bool liveFollowing() const { return liveInput_ && follow_; }

private:
    void UpdateWindowTimes();
    void WindowUpdate();
    void MarkerUpdate();
    void PlaceCursorB(int px);
    void FixInvertedPlot(Time axisStart);
    double SecondsPerPixel() const;
    // The ticks every `spacing` seconds on the first record's grid.
    std::vector<TimeAxisTick> AxisTicksEvery(Time spacing, int labelWidth) const;

    CurveLayout layout_;
    bool hasData_ = false;
    Time first_ = 0;
    Time last_ = 0;
    int interval_ = 0;
    int channels_ = 0;

    int xWin1_ = 0;
    int xWin2_ = 0;
    int xCursor_ = 0;
    int drag_ = 0;   // 0 none, 1 the whole window, 2 edge xWin2_, 3 edge xWin1_
    int hover_ = 0;  // 0 none, 1 larger edge, 2 smaller edge, 3 inside the window
    int xPress_ = 0;
    int xLastDrag_ = 0;
    bool cursorActive_ = false;
    bool window_ = false;

    Time winStart_ = 0;
    Time winEnd_ = 0;
    Time plotStart_ = 0;
    Time plotEnd_ = 0;
    Time cursorA_ = 0;
    Time cursorB_ = 0;

    bool liveInput_ = false;
    bool live_ = false;
    bool follow_ = true;
    bool cursorFollow_ = true;

    int infoFirst_ = 0;
    int infoRows_ = 0;
};

}  // namespace views

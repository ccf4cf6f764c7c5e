/*
 * Keeps the chart's selection, plot range and cursors as times, with matching pixel positions for
 * the strip edges and cursor B. Range operations change times and leave some pixels stale until
 * SyncPixels recomputes them. Mouse and key input goes the other way, moving pixels first and
 * converting them to times through WindowUpdate, MarkerUpdate or PlaceCursorB. SetLayout has to
 * supply the widths before any conversion, and MoveMouse leaves in hover_ what the next PressLeft
 * uses to choose a drag. The grid and axis methods only read this state.
 */
#include "views/model/curve_state.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace views {

// Leaves plotEnd_ and winEnd_ as they were; for a chart that is not live, PrepareDrawing then
// adjusts plotEnd_ to the new times.
void CurveState::SetData(Time first, Time last, int interval, int channels) {
    hasData_ = interval > 0;
    first_ = first;
    last_ = last;
    interval_ = interval;
    channels_ = channels;
    winStart_ = plotStart_ = cursorB_ = first;
    xCursor_ = 0;
}

// Only the flag drops; the times stay readable through the getters.
void CurveState::ClearData() { hasData_ = false; }

void CurveState::SetLayout(const CurveLayout& layout) { layout_ = layout; }

// The edges come from winStart_ and winEnd_, so call this after SelectAll, SetTimeRange or
// GoToTime, which set times without moving the edges.
void CurveState::SyncPixels() {
    xWin1_ = TimeToPixel(StripWidth(), winStart_, first_, last_);
    xWin2_ = TimeToPixel(StripWidth(), winEnd_, first_, last_);
    xCursor_ = TimeToPixel(PlotWidth(), cursorB_, plotStart_, plotEnd_);
}

Time CurveState::AxisStart() const {
    const Time span = static_cast<Time>(interval_) * PlotWidth();
    // The interval is tested first because it is the divisor. With interval 10, width 600, last_
    // 10000 and plotStart_ 7000, only 300 records remain, so the axis starts at 10000 - 6000 =
    // 4000, before the plot start.
    if (interval_ > 0 && (last_ - plotStart_) / interval_ < PlotWidth()) return last_ - span;
    return plotStart_;
}

void CurveState::FixInvertedPlot(Time axisStart) {
    if (plotEnd_ < plotStart_) plotEnd_ = axisStart + static_cast<Time>(interval_) * PlotWidth();
}

void CurveState::PrepareDrawing() {
    if (!hasData_) return;
    // A live plot keeps the range LiveRefresh gave it, which may begin before the first record
    // while little data exists.
    if (!live_) {
        plotStart_ = std::max(plotStart_, first_);
        plotEnd_ = std::min(plotEnd_, last_);
        // A plot that has not been given an end yet (it starts at 0) shows
        // one plot width of records from the first.
        if (plotEnd_ < first_) plotEnd_ = first_ + static_cast<Time>(interval_) * PlotWidth();
    }
    FixInvertedPlot(AxisStart());
}

int CurveState::RecordsPerPixel() const {
    // The views:: qualifier is needed, since the bare name would find this member instead of the
    // free function. The minimum of 1 lets callers divide by the result or step by it.
    return std::max(1, views::RecordsPerPixel(plotStart_, plotEnd_, interval_, PlotWidth()));
}

void CurveState::SetTimeRange(Time t1, Time t2) {
    // Equal times mean a single moment: the view opens up to 3600 seconds before it, for example
    // at 6400 for t1 = 10000, and no window is selected. Both cursors go to the moment itself.
    if (t1 == t2) {
        const Time s = std::max(t1 - 3600, first_);
        winStart_ = s;
        const TimeRange range = RangeFromStart(s, interval_, PlotWidth(), last_);
        plotStart_ = std::max(range.start, first_);
        plotEnd_ = range.end;
        window_ = false;
        cursorA_ = cursorB_ = t1;
        xCursor_ = TimeToPixel(PlotWidth(), t1, plotStart_, plotEnd_);
        return;
    }
    // A range handed over with its end first (a selection made upward) is
    // the same range.
    if (t2 < t1) std::swap(t1, t2);
    winStart_ = plotStart_ = t1;
    winEnd_ = plotEnd_ = t2;
    window_ = true;
    // Cursor B keeps its time if that lies inside the new range, ends included; cursor A is left
    // alone.
    if (cursorB_ < t1 || cursorB_ > t2) cursorB_ = t1;
}

void CurveState::SelectAll() {
    winStart_ = plotStart_ = first_;
    winEnd_ = plotEnd_ = last_;
    window_ = true;
}

void CurveState::GoToTime(Time t) {
    cursorB_ = t;
    // A time strictly inside the plot only moves the cursor and keeps any selected window. A time
    // on either edge or beyond scrolls the plot and drops the window.
    if (t > plotStart_ && t < plotEnd_) return;
    const TimeRange range = RangeFromStart(t, interval_, PlotWidth(), last_);
    plotStart_ = range.start;
    plotEnd_ = range.end;
    winStart_ = plotStart_;
    window_ = false;
}

void CurveState::LiveRefresh(Time first, Time last) {
    live_ = true;
    // With following off, the data limits and the plot stay frozen, though the chart still counts
    // as live.
    if (!follow_) return;
    liveInput_ = true;
    first_ = first;
    last_ = last;
    plotEnd_ = last;
    // The plot always ends at the newest record: interval 1, width 600 and last 5000 give 4400 to
    // 5000.
    plotStart_ = last - static_cast<Time>(interval_) * PlotWidth();
    window_ = false;
    winStart_ = plotStart_;
    // A cursor the user has placed keeps its time until the moving plot leaves it behind; then B
    // jumps to the newest record while A stays.
    if (cursorFollow_) {
        cursorA_ = cursorB_ = last;
    } else if (cursorB_ < plotStart_ || cursorB_ > plotEnd_) {
        cursorB_ = last;
    }
    xCursor_ = TimeToPixel(PlotWidth(), cursorB_, plotStart_, plotEnd_);
}

void CurveState::UpdateWindowTimes() {
    // A drag can carry one edge across the other, so the smaller pixel is taken as the start
    // whichever member holds it.
    winStart_ = PixelToTime(StripWidth(), first_, last_, std::min(xWin1_, xWin2_), interval_);
    winEnd_ = PixelToTime(StripWidth(), first_, last_, std::max(xWin1_, xWin2_), interval_);
}

// Cursor B keeps its pixel, not its time: the plot range changes first, then the time under
// xCursor_ is read from the new range.
void CurveState::WindowUpdate() {
    UpdateWindowTimes();
    plotStart_ = winStart_;
    plotEnd_ = winEnd_;
    cursorB_ = PixelToTime(PlotWidth(), plotStart_, plotEnd_, xCursor_, interval_);
}

// For a marker only xWin1_ counts. The plot range is derived from the marker's time and the plot
// width, and cursor B again keeps its pixel.
void CurveState::MarkerUpdate() {
    winStart_ = PixelToTime(StripWidth(), first_, last_, xWin1_, interval_);
    const TimeRange range = RangeFromStart(winStart_, interval_, PlotWidth(), last_);
    plotStart_ = range.start;
    plotEnd_ = range.end;
    cursorB_ = PixelToTime(PlotWidth(), plotStart_, plotEnd_, xCursor_, interval_);
}

void CurveState::PlaceCursorB(int px) {
    // PixelToTime works on the plot range, so an inverted range is repaired before the conversion.
    FixInvertedPlot(plotStart_);
    cursorB_ = std::max(PixelToTime(PlotWidth(), plotStart_, plotEnd_, px, interval_), first_);
    // Converted back from the time, because holding it at first_ may have moved the cursor off the
    // pixel that was pressed.
    xCursor_ = TimeToPixel(PlotWidth(), cursorB_, plotStart_, plotEnd_);
}

CurveReaction CurveState::PressLeft(int x, int y) {
    if (!hasData_) return {};
    const int p = x - layout_.Offset();
    if (layout_.strip.Contains(x, y)) {
        // While following live data the strip selects nothing; a press only ties the cursor to the
        // newest record again.
        if (liveFollowing()) {
            cursorFollow_ = true;
            return {};
        }
        // Edge 1 is the smaller one from here on, so that the edge under the
        // mouse is the one that moves.
        if (xWin1_ > xWin2_) std::swap(xWin1_, xWin2_);
        // hover_ was set by the last MoveMouse. With edges at 100 and 200, a press at 102 to 198
        // drags the whole window.
        if (window_ && hover_ == 3 && xWin1_ + 1 < p && p < xWin2_ - 1) {
            drag_ = 1;
            xPress_ = xLastDrag_ = x;
            hover_ = 0;
        } else if (window_ && (hover_ == 1 || hover_ == 2)) {
            // After the swap xWin2_ is the larger edge, so hover 1 becomes drag 2 and hover 2
            // becomes drag 3.
            drag_ = hover_ == 1 ? 2 : 3;
            hover_ = 0;
            xLastDrag_ = x;
        } else {
            // A press elsewhere in the strip sets a marker with both edges on it. If the mouse
            // then moves with the button down, drag 0 opens a new window from this point.
            window_ = false;
            xWin1_ = xWin2_ = p;
            MarkerUpdate();
            drag_ = 0;
        }
        // cursorActive_ decides what ArrowKey moves: the strip selection after a press here,
        // cursor B after a press in the plot.
        cursorActive_ = false;
        return {true, false};
    }
    if (layout_.plot.Contains(x, y)) {
        // Placing a cursor by hand stops it from jumping to the newest record at each refresh.
        if (liveFollowing()) cursorFollow_ = false;
        PlaceCursorB(p);
        cursorA_ = cursorB_;
        cursorActive_ = true;
        return {true, true};
    }
    // The box reacts only once a live refresh has been followed. Setting cursorFollow_ as well
    // makes the cursor return to the newest record when following resumes.
    if (liveInput_ && layout_.FollowBox().Contains(x, y)) {
        cursorFollow_ = true;
        follow_ = !follow_;
        return {true, false};
    }
    if (liveInput_ && follow_) cursorFollow_ = true;
    return {};
}

CurveReaction CurveState::MoveMouse(int x, int y, bool leftButtonOnly, HoverShape* shape) {
    const bool inStrip = layout_.strip.Contains(x, y);
    const int p = x - layout_.Offset();
    if (shape) *shape = HoverShape::Arrow;
    if (inStrip && window_) {
        const int mx = std::max(xWin1_, xWin2_);
        const int mn = std::min(xWin1_, xWin2_);
        // With edges at 100 and 200, pixels 199 to 201 give 1, 99 to 101 give 2 and 102 to 198
        // give 3. The larger edge is tested first, so it wins when the window is too narrow to
        // tell the edges apart.
        if (std::abs(p - mx) <= 1) {
            hover_ = 1;
        } else if (p < mn - 1) {
            hover_ = 0;
        } else if (std::abs(p - mn) <= 1) {
            hover_ = 2;
        } else {
            hover_ = p <= mx - 1 ? 3 : 0;
        }
        if (shape) *shape = hover_ == 3 ? HoverShape::InsideWindow : hover_ ? HoverShape::SizeEdge : HoverShape::Arrow;
    }
    // The hover state and shape above are updated without a button or data; from here on only a
    // drag is handled.
    if (!leftButtonOnly || !hasData_) return {};
    if (inStrip) {
        if (liveFollowing()) {
            cursorFollow_ = true;
            return {};
        }
        const int d = xLastDrag_ - x;  // above 0 when the mouse moved left
        const int stripW = StripWidth();
        switch (drag_) {
            case 2:
                xLastDrag_ = x;
                if (d <= 0) {
                    xWin2_ = std::min(xWin2_ - d, stripW - 1);
                } else {
                    // One fast move can take this edge past edge 1. The next leftward move then
                    // puts it on edge 1, and UpdateWindowTimes copes with either order.
                    xWin2_ = xWin1_ < xWin2_ ? std::max(xWin2_ - d, 0) : xWin1_;
                }
                break;
            case 3:
                xLastDrag_ = x;
                if (d > 0) {
                    xWin1_ = std::max(xWin1_ - d, 0);
                } else {
                    // Mirrors the other edge: once it has met or passed xWin2_, a further move to
                    // the right leaves it on xWin2_.
                    xWin1_ = xWin1_ < xWin2_ ? xWin1_ - d : xWin2_;
                }
                break;
            case 1: {
                int mx = std::max(xWin1_, xWin2_);
                int mn = std::min(xWin1_, xWin2_);
                // The width is kept when the window meets a border. In a strip of 600, edges 500
                // and 580 moved right by 30 would reach 610, so they become 519 and 599.
                const int w = mx - mn;
                if (d <= 0) {
                    mx -= d;
                    if (mx < stripW) {
                        mn -= d;
                    } else {
                        mx = stripW - 1;
                        mn = mx - w;
                    }
                } else if (mn - d <= 0) {
                    mn = 0;
                    mx = w;
                } else {
                    mn -= d;
                    mx -= d;
                }
                xWin1_ = mn;
                xWin2_ = mx;
                xLastDrag_ = x;
                break;
            }
            default:
                // Without this, a click whose mouse message reports the same pixel would already
                // open a window of zero width.
                if (p == xWin1_) return {};
                xWin1_ = p;
                window_ = true;
                break;
        }
        WindowUpdate();
        return {true, false};
    }
    if (layout_.plot.Contains(x, y)) {
        if (liveFollowing()) cursorFollow_ = false;
        // Dragging moves cursor B only; A stays where the press put it, so the two mark a span.
        PlaceCursorB(p);
        return {true, true};
    }
    return {};
}

CurveReaction CurveState::ReleaseLeft(int x, int y) {
    // xPress_ is recorded when a press lands inside the window. Releasing at that same x makes it
    // a click, which turns the window into a marker there.
    if (!hasData_ || !layout_.strip.Contains(x, y) || x != xPress_ || !window_) return {};
    window_ = false;
    xWin1_ = x - layout_.Offset();
    MarkerUpdate();
    drag_ = 0;
    return {true, false};
}

CurveReaction CurveState::Wheel(int delta) {
    // Scrolling stops when the last channel is in view: 20 channels in 8 rows let infoFirst_ reach
    // 12.
    if (delta < 0 && channels_ - infoFirst_ > infoRows_) {
        ++infoFirst_;
    } else if (delta > 0 && infoFirst_ > 0) {
        --infoFirst_;
    } else {
        return {};
    }
    return {true, false};
}

CurveReaction CurveState::ArrowKey(bool right) {
    if (!hasData_) return {};
    const int stripW = StripWidth();
    if (cursorActive_) {
        // Steps by one record, and stops at whichever comes first, the end of the data or the end
        // of the plot.
        if (right) {
            cursorB_ = std::min(std::min(cursorB_ + interval_, last_), plotEnd_);
        } else {
            cursorB_ = std::max(std::max(cursorB_ - interval_, first_), plotStart_);
        }
        xCursor_ = TimeToPixel(PlotWidth(), cursorB_, plotStart_, plotEnd_);
        return {true, true};
    }
    if (!window_) {
        if (right ? xWin1_ < stripW : xWin1_ > 0) xWin1_ += right ? 1 : -1;
        MarkerUpdate();
        return {true, false};
    }
    if (xWin1_ > xWin2_) std::swap(xWin1_, xWin2_);
    // Only the leading edge is tested and both edges move together, so the window keeps its width
    // at a border.
    if (right ? xWin2_ < stripW : xWin1_ > 0) {
        xWin1_ += right ? 1 : -1;
        xWin2_ += right ? 1 : -1;
    }
    UpdateWindowTimes();
    plotStart_ = winStart_;
    plotEnd_ = winEnd_;
    cursorB_ = PixelToTime(PlotWidth(), plotStart_, plotEnd_, xCursor_, interval_);
    return {true, false};
}

Time CurveState::CursorTime() const { return std::max(cursorB_, first_); }

TimeRange CurveState::VisibleRange() const {
    if (window_) return {plotStart_, plotEnd_};
    return {cursorB_, cursorB_};
}

TimeRange CurveState::ExportRange() const { return {std::max(plotStart_, first_), std::min(plotEnd_, last_)}; }

namespace {

// Calls visit(t, x) for the grid times from, from + step, ... while before
// `limit` (after it when step is below 0), but for the first of them on each
// pixel x only: a grid denser than the pixels draws each pixel once.
template <class Visit>
void ForEachGridPixel(Time from, Time step, Time limit, int width, Time start, Time end, Visit visit) {
    const auto pixel = [&](Time t) {
        // Grid times outside the plot are counted on its border pixels. The inner max is needed
        // because std::clamp requires its lower bound not to exceed the upper.
        return TimeToPixel(width, std::clamp(t, start, std::max(start, end)), start, end);
    };
    const auto before = [&](Time t) { return step > 0 ? t < limit : t > limit; };
    const double timePerPixel = width > 0 ? static_cast<double>(end - start) / width : 0;
    for (Time t = from; before(t);) {
        const int x = pixel(t);
        visit(t, x);
        // Leap close to the next pixel's first time, then step onto it.
        const double boundary = static_cast<double>(start) + (step > 0 ? x + 0.5 : x - 0.5) * timePerPixel;
        // Aims one step short of the boundary and leaves the rest to the single steps below. At 10
        // seconds per pixel with step 1, t = 0 has its boundary at 5, so the leap is 4 steps
        // rather than one at a time.
        const double leaps = (boundary - static_cast<double>(t)) / static_cast<double>(step) - 1;
        // At least one step ensures progress when the grid is wider than a pixel, and the upper
        // bound keeps the cast to Time defined.
        t += step * static_cast<Time>(std::clamp(leaps, 1.0, 1e15));
        while (before(t) && pixel(t) == x) t += step;
    }
}

}  // namespace

double CurveState::SecondsPerPixel() const {
    const int width = PlotWidth();
    return width > 0 ? static_cast<double>(plotEnd_ - plotStart_) / width : 0;
}

std::vector<int> CurveState::GridLines(int gridRecords) const {
    std::vector<int> lines;
    const Time g = ThinnedSpacing(static_cast<Time>(gridRecords) * interval_, SecondsPerPixel(), kMinGridPixels);
    // The spacing test also protects the FloorMod calls below from a zero divisor.
    if (!hasData_ || g <= 0) return lines;
    const int plotW = PlotWidth();
    const auto add = [&](Time, int x) { lines.push_back(x); };
    // A history file's grid starts no earlier than its first record.
    const Time a = live_ ? AxisStart() : std::max(AxisStart(), first_);
    if (plotStart_ >= first_) {
        // Starts at the first grid time after a, counted from the first record: first_ 1000, g 60
        // and a 1100 give 1100 + 60 - 40 = 1120.
        ForEachGridPixel(a + g - FloorMod(a - first_, g), g, plotEnd_, plotW, plotStart_, plotEnd_, add);
    } else {
        // The plot begins before the data, so the grid is walked forward from the first record and
        // then backward from one step before it. The lines are therefore not in ascending order.
        ForEachGridPixel(first_, g, plotEnd_, plotW, plotStart_, plotEnd_, add);
        ForEachGridPixel(first_ - g, -g, plotStart_, plotW, plotStart_, plotEnd_, add);
    }
    return lines;
}

// Needs g above 0, which TimeAxisTicks ensures before calling.
std::vector<TimeAxisTick> CurveState::AxisTicksEvery(Time g, int labelWidth) const {
    std::vector<TimeAxisTick> ticks;
    const Time a = AxisStart();
    Time t = a + g - FloorMod(a - first_, g);
    if (first_ > plotStart_) t -= g;
    // Ticks before the plot start are not drawn.
    if (t < plotStart_) t += (plotStart_ - t + g - 1) / g * g;
    const int half = labelWidth / 2;
    const int spacing = std::max(labelWidth, static_cast<int>(kMinLabelPixels));
    const int plotW = PlotWidth();
    bool anyMajor = false;
    int lastMajor = 0;
    ForEachGridPixel(t, g, plotEnd_, plotW, plotStart_, plotEnd_, [&](Time time, int x) {
        TimeAxisTick tick;
        tick.time = time;
        tick.x = x - 1;
        // A label whole inside the plot's width, a label's width from the last.
        const bool room = tick.x >= half && tick.x + half <= plotW;
        tick.major = room && (anyMajor ? tick.x >= lastMajor + spacing : true);
        if (tick.major) {
            anyMajor = true;
            lastMajor = tick.x;
            // A major tick before the first record still takes up its spacing although it carries
            // no label.
            tick.labelled = time >= first_;
        }
        ticks.push_back(tick);
    });
    return ticks;
}

std::vector<TimeAxisTick> CurveState::TimeAxisTicks(int gridRecords, int labelWidth) const {
    const Time grid = static_cast<Time>(gridRecords) * interval_;
    if (!hasData_ || grid <= 0) return {};
    const double secondsPerPixel = SecondsPerPixel();
    std::vector<TimeAxisTick> ticks = AxisTicksEvery(ThinnedSpacing(grid, secondsPerPixel, kMinTickPixels), labelWidth);
    const auto labels = [](const std::vector<TimeAxisTick>& list) {
        return std::count_if(list.begin(), list.end(), [](const TimeAxisTick& tick) { return tick.labelled; });
    };
    if (labels(ticks) >= 2) return ticks;
    const Time fine =
        ThinnedSpacing(interval_, secondsPerPixel, std::max(labelWidth, static_cast<int>(kMinLabelPixels)));
    // A spacing no finer than the grid cannot add labels, so the second pass is skipped.
    if (fine >= grid) return ticks;
    std::vector<TimeAxisTick> finer = AxisTicksEvery(fine, labelWidth);
    // On a tie the grid's own ticks are kept, so they stay in line with GridLines.
    return labels(finer) > labels(ticks) ? finer : ticks;
}

}  // namespace views

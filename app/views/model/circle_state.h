#pragma once
// The circle chart without a window: the time range runs once around the
// circle, clockwise from twelve o'clock; values lie between the inner circle
// (radius 20) and the rim (radius r). Angles are in radians, counter-clockwise
// from three o'clock with y pointing up, unless named screen angles, which run
// clockwise on screen.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analyzer_blocks.h"
#include "circle_def.h"
#include "views/model/rect.h"
#include "views/model/time_axis.h"
#include "views/model/trend_trace.h"

namespace views {

inline constexpr double kCirclePi = 3.141592653568;
inline constexpr double kCircleHalfPi = 1.570796326784;
inline constexpr double kCircleTwoPi = 6.283185307136;
inline constexpr int kInnerRadius = 20;
inline constexpr int kLegendRowHeight = 18;
// Below this radius there is no room between the inner circle and the rim:
// the chart draws no circle.
inline constexpr int kMinCircleRadius = kInnerRadius + 1;
// Samples of one trace per turn, at most.
inline constexpr int64_t kMaxTraceSamples = 86400;

// Hours per turn of revolutions 0 .. 4.
inline constexpr int kRevolutionHours[5] = {1, 4, 8, 12, 24};

struct CircleGeometry {
    int cx = 0;
    int cy = 0;
    int r = 1;
    Rect square;  // the circle with the 30-pixel band of its time labels
    bool Drawable() const { return r >= kMinCircleRadius; }
};

// The geometry of a chart of w x h pixels placed at the parent's origin.
CircleGeometry LayoutCircle(int w, int h);

// The point at distance rho and angle a from (cx, cy).
TracePoint PointOnCircle(double cx, double cy, double rho, double a);

// The screen angle of a point seen from the centre; the centre itself lies
// at twelve o'clock.
double ScreenAngle(const CircleGeometry& geometry, int px, int py);
// The time of a point: twelve o'clock is the start, a quarter turn clockwise
// a quarter of the range.
Time TimeOfPoint(const CircleGeometry& geometry, int px, int py, Time start, Time end);
bool InsideCircle(const CircleGeometry& geometry, int x, int y);

// The period of a live turn that holds `last`: from the local hour that is
// a whole multiple of the revolution's hours (local midnight for 24 hours).
TimeRange RevolutionPeriod(Time last, int revolution);

// Trace samples of a turn: n (whole record intervals in the range, at most
// kMaxTraceSamples; 0 draws no trace), then sample j of 0 .. n at its time
// and angle.
int64_t TraceSampleCount(Time start, Time end, int interval);
Time TraceSampleTime(int64_t j, int64_t n, Time start, Time end, int interval);
double TraceSampleAngle(int64_t j, int64_t n);

// The distance of a fraction (held to 0 .. 1) from the centre.
int TraceRadius(double fraction, int r);

// A time label on the circle: twelve of them, k = 0 at twelve o'clock.
struct CircleLabel {
    Time time = 0;
    double spokeAngle = 0;
    double rotationDegrees = 0;  // clockwise on screen
    TracePoint anchor;           // top left of the text
};
// The time of label k.
Time LabelTime(int k, Time start, Time end);
// Label k of a text of `characters` characters, for a circle of radius r
// around (x0, y0).
CircleLabel TimeLabel(int x0, int y0, int r, int k, int characters, Time start, Time end);

// Labels thinned to what fits on a small chart:
// which of the twelve time labels are drawn: every step-th (a step of 1, 2,
// 3, 4, 6 or 12), the smallest step that keeps neighbouring labels of
// `textWidth` pixels apart along the circle they stand on;
int TimeLabelStep(int r, int textWidth);
// the box a label's text of width x height pixels covers, turned as it is;
Rect LabelBox(const CircleLabel& label, int width, int height);
// which labels of the rings (at these offsets above the inner circle, from
// the inside out) are drawn: each at least `textHeight` above the last one.
std::vector<bool> ShownRingLabels(const std::vector<float>& offsets, int textHeight);

class CircleState {
public:
    void SetData(int channels, Time start, Time end);
    bool HasData() const { return hasData_; }
    void ClearData() { hasData_ = false; }

    void SetRange(Time start, Time end);
    Time start() const { return start_; }
    Time end() const { return end_; }

    void SetClient(const Rect& client);
    const Rect& Client() const { return client_; }
    const CircleGeometry& Geometry() const { return geometry_; }

    // The channels the chart draws, in legend order.
    void BuildChannelList(const _tagDevConfig& config, const _tagCircleDef& def);
    const std::vector<int>& Channels() const { return channels_; }
    int SelectedChannel() const { return selectedChannel_; }
    int SelectedRow() const { return selectedRow_; }
    int FirstRow() const { return firstRow_; }
    bool RebuildPending() const { return rebuildList_; }
    void RequestRebuild() { rebuildList_ = true; }

    // The legend: its longest name (bytes, only grows), its box and rows.
    void NoteLegendName(int bytes) { longestName_ = std::max(longestName_, bytes); }
    int VisibleLegendRows() const;
    Rect LegendArea() const;
    Rect LegendBox() const;
    Rect LegendRow(int i) const;
    Rect LegendMark() const;
    // The boxes in the corners that the chart's labels keep out of: the
    // time range's at the bottom left (for texts of `characters`), the
    // revolution's caption above it, and the text under the circle.
    Rect TimeBox(int characters) const;
    Rect RevolutionBox(int characters) const;
    Rect AbsoluteTimeBox(int characters) const;

    // A press of the left button; true when something changed.
    struct Reaction {
        bool relayout = false;      // a legend row was chosen
        bool cursorsMoved = false;  // report the cursor times
    };
    Reaction PressLeft(int x, int y, int circleType);
    Reaction DragTo(int x, int y);
    // A wheel turn scrolls the legend; the cursors stay hidden until the next
    // press, drag or full redraw.
    bool Wheel(int delta);

    bool CursorsPlaced() const { return cursorsPlaced_; }
    bool CursorsShown() const { return cursorsPlaced_ && cursorsShown_; }
    void ShowCursors() { cursorsShown_ = true; }
    TracePoint CursorAPoint() const { return cursorA_; }
    TracePoint CursorBPoint() const { return cursorB_; }
    Time CursorATime() const;
    Time CursorBTime() const;

    // A live refresh at the newest record: the current period of the
    // revolution; true when the background must be painted again (a new
    // period, or the repaint flag was set).
    bool LiveRefresh(Time last);
    bool live() const { return live_; }
    void SetRevolution(int revolution);
    int revolution() const { return revolution_; }
    void RequestBackground() { repaintBackground_ = true; }

private:
    bool hasData_ = false;
    int channelCount_ = 0;
    Time start_ = 0;
    Time end_ = 0;
    Rect client_;
    CircleGeometry geometry_;
    std::vector<int> channels_;
    int selectedChannel_ = 0;
    int selectedRow_ = 0;
    int firstRow_ = 0;
    bool rebuildList_ = true;
    int longestName_ = 11;
    TracePoint cursorA_;
    TracePoint cursorB_;
    bool cursorsPlaced_ = false;
    bool cursorsShown_ = true;
    bool live_ = false;
    bool repaintBackground_ = false;
    int revolution_ = 0;
};

}  // namespace views

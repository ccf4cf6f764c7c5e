/*
 * Converts between times, angles and pixels on a round time chart, and keeps the chart's range,
 * channel list, legend scroll and two cursors. The free functions hold no state; CircleState feeds
 * them the geometry from SetClient and the range from SetData, SetRange or LiveRefresh. Mouse
 * input changes the stored cursors and selection and reports what the caller has to update. The
 * channel list changes only in BuildChannelList, so that has to run after SetData before a new
 * channel count shows in the legend.
 */
#include "views/model/circle_state.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <utility>

namespace views {

// A control of 400 x 300 pixels has its centre at (200, 150), a radius of (300 - 100) / 2 = 100,
// and a square from (70, 20) to (330, 280).
CircleGeometry LayoutCircle(int w, int h) {
    CircleGeometry geometry;
    geometry.cx = w / 2;
    geometry.cy = h / 2;
    // A control smaller than the 100-pixel margins keeps a radius of 1 and
    // draws no circle.
    const int side = std::clamp(std::min(w, h), 0, 32767);
    geometry.r = std::max((side - 100) / 2, 1);
    const int half = geometry.r + 30;
    geometry.square = {geometry.cx - half, geometry.cy - half, geometry.cx + half, geometry.cy + half};
    return geometry;
}

// The sine is subtracted because pixel rows grow downwards while the angle runs counter-clockwise.
TracePoint PointOnCircle(double cx, double cy, double rho, double a) {
    return {static_cast<int>(cx + rho * std::cos(a)), static_cast<int>(cy - rho * std::sin(a))};
}

double ScreenAngle(const CircleGeometry& geometry, int px, int py) {
    const double dx = px - geometry.cx;
    const double dy = py - geometry.cy;
    if (dx == 0) return dy > 0 ? kCircleHalfPi : -kCircleHalfPi;
    double theta = std::atan(dy / dx);
    // atan covers only the right half, -pi/2 to pi/2. Adding pi on the left extends the result up
    // to 3 pi/2, so TimeOfPoint sees one unbroken turn: a point level with the centre on its left
    // has the angle pi and lies three quarters through the range.
    if (px < geometry.cx) theta += kCirclePi;
    return theta;
}

Time TimeOfPoint(const CircleGeometry& geometry, int px, int py, Time start, Time end) {
    const double theta = ScreenAngle(geometry, px, py);
    return start + static_cast<Time>(static_cast<double>(end - start) * (theta + kCircleHalfPi) / kCircleTwoPi);
}

bool InsideCircle(const CircleGeometry& geometry, int x, int y) {
    // The squares are taken in 64 bits so that far-off points cannot overflow an int. A point
    // exactly on the rim counts as outside.
    const int64_t dx = x - geometry.cx;
    const int64_t dy = y - geometry.cy;
    return dx * dx + dy * dy < static_cast<int64_t>(geometry.r) * geometry.r;
}

TimeRange RevolutionPeriod(Time last, int revolution) {
    const int hours = kRevolutionHours[std::clamp(revolution, 0, 4)];
    const auto clock = static_cast<std::time_t>(last);
    std::tm local{};
    if (!localtime_r(&clock, &local)) return {last, last + hours * 3600};
    // Rounds down to a multiple of the turn's hours: with revolution 2 (8 hours), 13:45 becomes 13
    // - 5 = 8, a period from 08:00 to 16:00.
    local.tm_hour -= local.tm_hour % hours;
    local.tm_min = 0;
    local.tm_sec = 0;
    // Lets mktime work out whether daylight saving applies at the rounded hour, which can differ
    // from the hour of `last`.
    local.tm_isdst = -1;
    const Time start = std::mktime(&local);
    return {start, start + hours * 3600};
}

int64_t TraceSampleCount(Time start, Time end, int interval) {
    if (interval <= 0 || end <= start) return 0;
    return std::min((end - start) / interval, kMaxTraceSamples);
}

Time TraceSampleTime(int64_t j, int64_t n, Time start, Time end, int interval) {
    if (n <= 1) return start;
    const double share = static_cast<double>(std::min(j, n)) / static_cast<double>(n);
    // Cutting to whole intervals puts the sample on a record's time counted from start. For a
    // range of 100 s, an interval of 30 s and n = 3, sample 2 lies at 66.7 s, which is 2 whole
    // intervals, so its time is start + 60.
    const double records = std::trunc(static_cast<double>(end - start) * share / interval);
    const Time t = std::max(start + static_cast<Time>(records) * interval, start);
    return std::min(t, end);
}

// Sample 0 stands at twelve o'clock and the angle falls from there, which runs clockwise. n is a
// divisor, so a count of 0 must not reach this.
double TraceSampleAngle(int64_t j, int64_t n) {
    return kCircleHalfPi - static_cast<double>(j) * (kCircleTwoPi / static_cast<double>(n));
}

int TraceRadius(double fraction, int r) {
    return static_cast<int>(std::clamp(fraction, 0.0, 1.0) * (r - kInnerRadius)) + kInnerRadius;
}

Time LabelTime(int k, Time start, Time end) {
    // The step is cut to whole seconds: a range of 100 s gives 8 s, so label 11 reads start + 88.
    const auto step = static_cast<Time>(static_cast<float>(end - start) / 12.0f);
    return start + step * k;
}

CircleLabel TimeLabel(int x0, int y0, int r, int k, int characters, Time start, Time end) {
    CircleLabel label;
    label.time = LabelTime(k, start, end);
    label.spokeAngle = (3 - k) * kCircleTwoPi / 12;
    label.rotationDegrees = k < 6 ? 30.0 * k : -30.0 * (12 - k);
    // Half the text's width, about 3 pixels a character, as an angle on
    // the circle the anchor lies on, so the text is centred on its spoke.
    const double anchorRadius = r + 30.0;
    // The two full-turn factors cancel, leaving arc length over radius: 19 characters at an anchor
    // radius of 114 give 57 / 114 = 0.5 radians. It is added because larger angles lie
    // counter-clockwise, towards the start of the text.
    const double angle = label.spokeAngle + characters * 3.0 / (kCircleTwoPi * anchorRadius) * kCircleTwoPi;
    label.anchor = PointOnCircle(x0, y0, anchorRadius, angle);
    return label;
}

void CircleState::SetData(int channels, Time start, Time end) {
    hasData_ = true;
    channelCount_ = std::clamp(channels, 0, kMaxChannels);
    start_ = start;
    end_ = end;
}

void CircleState::SetRange(Time start, Time end) {
    start_ = start;
    end_ = end;
}

void CircleState::SetClient(const Rect& client) {
    client_ = client;
    geometry_ = LayoutCircle(client.Width(), client.Height());
}

void CircleState::BuildChannelList(const _tagDevConfig& config, const _tagCircleDef& def) {
    channels_.clear();
    const int count = std::min(channelCount_, ChannelCount(config));
    for (int i = 0; i < count; ++i) {
        // Chart type 1 takes its channels from the chart's own definition; the others take those
        // the device configuration shows.
        const bool listed = def.CircleType == 1 ? def.Chnl[i] != 0 : config.Chnl[i].State == kChannelShown;
        if (listed) channels_.push_back(i);
    }
    firstRow_ = selectedRow_ = 0;
    // With an empty list the selection falls back to channel 0, so a valid selection does not mean
    // that something is listed.
    selectedChannel_ = channels_.empty() ? 0 : channels_.front();
    rebuildList_ = false;
}

int TimeLabelStep(int r, int textWidth) {
    // The labels' anchors stand 30 pixels outside the rim; a little room
    // between two texts.
    const double arc = kCircleTwoPi * (r + 30.0) / 12;
    // The steps are divisors of 12, so the labels kept are evenly spaced all round. At r = 100 the
    // arc is about 68 pixels; a text of 100 needs 108, so step 2 with 136 is taken.
    for (const int step : {1, 2, 3, 4, 6}) {
        if (arc * step >= textWidth + 8) return step;
    }
    return 12;
}

Rect LabelBox(const CircleLabel& label, int width, int height) {
    const double a = label.rotationDegrees * kCirclePi / 180;
    const double c = std::cos(a);
    const double s = std::sin(a);
    // The limits start inverted so that the first corner replaces all four.
    Rect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{width, 0}, std::pair{0, height}, std::pair{width, height}}) {
        const auto rx = static_cast<int>(std::lround(x * c - y * s));
        const auto ry = static_cast<int>(std::lround(x * s + y * c));
        box = {std::min(box.left, rx), std::min(box.top, ry), std::max(box.right, rx), std::max(box.bottom, ry)};
    }
    return box.Moved(label.anchor.x, label.anchor.y);
}

std::vector<bool> ShownRingLabels(const std::vector<float>& offsets, int textHeight) {
    std::vector<bool> shown(offsets.size(), false);
    bool any = false;
    float last = 0;
    for (size_t i = 0; i < offsets.size(); ++i) {
        // The gap is measured from the last label shown, not the last ring: offsets 0, 8, 16, 24
        // with a height of 12 show 0 and 16.
        if (any && offsets[i] - last < static_cast<float>(textHeight)) continue;
        shown[i] = true;
        any = true;
        last = offsets[i];
    }
    return shown;
}

int CircleState::VisibleLegendRows() const {
    // A control too low for one row still gets one, though never more rows than there are
    // channels.
    const int rows = std::max((client_.Height() - 10) / kLegendRowHeight, 1);
    return std::min(rows, static_cast<int>(channels_.size()));
}

Rect CircleState::LegendArea() const {
    Rect area = client_.Deflated(5, 5);
    area.left = area.right - longestName_ * 7 - 31;
    return area;
}

Rect CircleState::LegendBox() const {
    Rect box = LegendArea();
    box.bottom = box.top + VisibleLegendRows() * kLegendRowHeight + 1;
    return box;
}

Rect CircleState::LegendRow(int i) const {
    const Rect area = client_.Deflated(5, 5);
    const int top = area.top + i * kLegendRowHeight;
    return {area.right - longestName_ * 7 - 25, top, area.right, top + kLegendRowHeight};
}

Rect CircleState::LegendMark() const {
    const Rect area = LegendArea();
    // selectedRow_ counts through the whole list, so the scroll is taken off: row 5 with first row
    // 3 is marked on the third line.
    const int top = area.top + (selectedRow_ - firstRow_) * kLegendRowHeight;
    return Rect{area.left, top, area.right, top + kLegendRowHeight}.Deflated(2, 1);
}

Rect CircleState::TimeBox(int characters) const {
    return {client_.left + 3, client_.bottom - 34, client_.left + 3 + (characters + 2) * 6, client_.bottom - 2};
}

Rect CircleState::RevolutionBox(int characters) const {
    return {client_.left + 3, client_.bottom - 55, client_.left + 3 + (characters + 1) * 6, client_.bottom - 38};
}

Rect CircleState::AbsoluteTimeBox(int characters) const {
    return {geometry_.cx - 6 * characters, client_.bottom - 18, geometry_.cx + 6 * characters, client_.bottom - 2};
}

CircleState::Reaction CircleState::PressLeft(int x, int y, int circleType) {
    if (!client_.Contains(x, y)) return {};
    // The legend is tested first because it may overlap the circle; a press there never moves the
    // cursors.
    if (LegendArea().Contains(x, y)) {
        if (circleType == 1 || !hasData_) return {};
        selectedRow_ = firstRow_ + y / kLegendRowHeight;
        if (selectedRow_ < static_cast<int>(channels_.size())) selectedChannel_ = channels_[selectedRow_];
        return {true, false};
    }
    if (!geometry_.Drawable() || !InsideCircle(geometry_, x, y)) return {};
    cursorA_ = cursorB_ = {x, y};
    cursorsPlaced_ = cursorsShown_ = true;
    return {false, true};
}

CircleState::Reaction CircleState::DragTo(int x, int y) {
    if (!geometry_.Drawable() || !InsideCircle(geometry_, x, y)) return {};
    // After a press cursor A stays put and only B follows. A drag without an earlier press places
    // both.
    if (!cursorsPlaced_) cursorA_ = {x, y};
    cursorB_ = {x, y};
    cursorsPlaced_ = cursorsShown_ = true;
    return {false, true};
}

bool CircleState::Wheel(int delta) {
    if (delta < 0 && firstRow_ + VisibleLegendRows() < static_cast<int>(channels_.size())) ++firstRow_;
    if (delta > 0 && firstRow_ > 0) --firstRow_;
    cursorsShown_ = false;
    return true;
}

// The cursors are kept as pixels, so the same cursor gives another time once the range or the
// geometry changes.
Time CircleState::CursorATime() const { return TimeOfPoint(geometry_, cursorA_.x, cursorA_.y, start_, end_); }

Time CircleState::CursorBTime() const { return TimeOfPoint(geometry_, cursorB_.x, cursorB_.y, start_, end_); }

bool CircleState::LiveRefresh(Time last) {
    const TimeRange period = RevolutionPeriod(last, revolution_);
    // Compared before start_ and end_ are overwritten below. The first live refresh always counts
    // as a new period.
    const bool newPeriod = !live_ || period.start != start_ || period.end != end_;
    live_ = true;
    start_ = period.start;
    end_ = period.end;
    const bool background = newPeriod || repaintBackground_;
    repaintBackground_ = false;
    return background;
}

void CircleState::SetRevolution(int revolution) { revolution_ = std::clamp(revolution, 0, 4); }

}  // namespace views

/*
 * Turns a checked request and a sample reader into what the report page draws. CheckRequest comes
 * first, because ComputeCurves divides by the width of both axes and by Z without testing them.
 * SterPageLayout::For then sizes the page, and ComputeCurves walks the plot pixel by pixel:
 * PixelTime gives the pixel's time, the reader gives the temperature there, and one LethalitySum,
 * carried from pixel to pixel, gives F.
 */
#include "tools/sterilization/ster_report.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "views/dialogs/time_range.h"

namespace sterilization {
namespace {

// A page coordinate as the drawing takes it, cut toward zero; a value far off
// the page (a sample far outside the channel's range) stays a whole number.
int Pixel(double y) { return static_cast<int>(std::clamp(y, double{INT_MIN / 2}, double{INT_MAX / 2})); }

}  // namespace

// With start 0, end 600, interval 60 and n = 1000, x = 999 is taken as 1000, so the ratio is 1,
// the span 601 and the steps 10: time 600. The cap at end matters when the range plus one second
// fills whole intervals: 0..59 at 60 gives one step, 60, brought back to 59.
int64_t PixelTime(float x, int n, int64_t start, int64_t end, int64_t interval) {
    if (n <= 0 || interval <= 0) return start;
    if (x == static_cast<float>(n - 1)) x = static_cast<float>(n);
    const float ratio = x / static_cast<float>(n);
    const double span = static_cast<double>(ratio) * static_cast<double>(end - start + 1);
    const auto steps = static_cast<int64_t>(span / static_cast<double>(interval));
    return std::max(start, std::min(start + steps * interval, end));
}

SterRefusal CheckRequest(const SterRequest& r) {
    using views::dialogs::RangeError;
    switch (views::dialogs::CheckTimeRange(r.start, r.end, r.firstRecord, r.lastRecord)) {
        case RangeError::StartAfterEnd: return SterRefusal::kStartAfterEnd;
        case RangeError::StartBeforeFirst: return SterRefusal::kStartBeforeFirst;
        case RangeError::EndAfterLast: return SterRefusal::kEndAfterLast;
        case RangeError::None: break;
    }
    if (r.interval <= 0) return SterRefusal::kNoInterval;
    if (r.z == 0) return SterRefusal::kNoCoefficient;
    // Only equal ends are refused. A reversed axis, such as 30 down to 0, passes and is drawn
    // upside down.
    if (r.fHigh == r.fLow) return SterRefusal::kEmptyFRange;
    if (r.channelHigh == r.channelLow) return SterRefusal::kEmptyChannelRange;
    return SterRefusal::kNone;
}

// Starting one interval early means the first pixel already counts the sample before the start, if
// it can be read.
LethalitySum::LethalitySum(const SterRequest& request, SampleReader read)
    : request_(request), read_(std::move(read)), cursor_(request.start - request.interval) {}

// The cursor stays where the last call left it, so times must not decrease; a repeated or earlier
// time adds nothing. The sample at `time` itself waits for a later call.
double LethalitySum::AdvanceTo(int64_t time) {
    // Without this the loop below would never reach `time`.
    if (request_.interval <= 0) return f_;
    const double minutes = static_cast<double>(request_.interval) / 60.0;
    for (; cursor_ < time; cursor_ += request_.interval) {
        double value = 0;
        // At Td 121, Z 10 and 60 s, a sample of 121 adds 1 minute, 131 adds 10 and 111 adds 0.1.
        if (read_(cursor_, &value)) f_ += std::pow(10.0, (value - request_.td) / request_.z) * minutes;
    }
    return f_;
}

SterPageLayout SterPageLayout::For(int hr, int vr) {
    SterPageLayout p;
    p.hr = hr;
    p.vr = vr;
    p.u = vr / 28;
    p.m = hr / 20;
    p.left = p.m;
    p.right = hr - p.m;
    p.top = 4 * p.u;
    p.bottom = vr - 3 * p.u;
    // Steps are cut to whole pixels before the plot is sized from them, so ticks fall exactly on
    // its edges, though it may end a few pixels short of `right` and `bottom`. For 2000 x 1400:
    // ystep 105, xstep 150, plot 1500 x 1050 from (400, 200).
    p.ystep = (p.bottom - p.top) / 10;
    p.xstep = (p.right - p.left) / 12;
    p.plotLeft = p.left + 2 * p.xstep;
    p.plotWidth = 10 * p.xstep;
    p.plotHeight = 10 * p.ystep;
    return p;
}

int SterPageLayout::TemperatureLabelX() const { return static_cast<int>(left + 0.35 * xstep); }
int SterPageLayout::FLabelX() const { return static_cast<int>(left + 1.35 * xstep); }

int SterPageLayout::ValueLabelTop(int i) const { return static_cast<int>(top + plotHeight - 0.1 * ystep - i * ystep); }

SterPageLayout::Box SterPageLayout::TimeLabel(int i) const {
    return {plotLeft + i * xstep - xstep / 2, bottom + ystep / 10, xstep, ystep / 2};
}

SterPageLayout::Box SterPageLayout::Title() const { return {0, 0, hr, 2 * u}; }

SterPageLayout::Box SterPageLayout::RangeLine() const { return {m, static_cast<int>(2.5 * u), (hr - 2 * m) / 2, u}; }

SterPageLayout::Box SterPageLayout::F0Line() const {
    const int half = (hr - 2 * m) / 2;
    return {m + half, static_cast<int>(2.5 * u), half, u};
}

SterPageLayout::Box SterPageLayout::BottomThird(int k) const {
    const int third = (hr - 2 * m) / 3;
    return {m + k * third, static_cast<int>(vr - 1.5 * u), third, u};
}

int SterPageLayout::LegendX(int k) const { return static_cast<int>(left + 0.1 * xstep) + k * xstep; }

SterCurves ComputeCurves(const SterRequest& request, const SterPageLayout& page, const SampleReader& read) {
    SterCurves curves;
    const int width = page.plotWidth;
    const double height = page.plotHeight;
    const double base = page.top + page.plotHeight;
    // std::clamp needs its bounds in order, while the scaling below keeps the request's own ends.
    const double fLow = std::min(request.fLow, request.fHigh);
    const double fHigh = std::max(request.fLow, request.fHigh);
    LethalitySum sum(request, read);
    int64_t previous = 0;
    for (int x = 0; x < width; ++x) {
        const int64_t t = PixelTime(static_cast<float>(x), width, request.start, request.end, request.interval);
        // The first pixel is named because `previous` starts at 0, which may be a real time; the
        // last, so that the end mark gets its own reading.
        if (x == 0 || x == width - 1 || t != previous) {
            double value = 0;
            if (read(t, &value)) {
                const int y =
                    Pixel(base - (value - request.channelLow) * height / (request.channelHigh - request.channelLow));
                curves.temperature.push_back({x, y});
                curves.temperatureEndY = y;
            }
        }
        // Set even after a failed read, so pixels sharing that time do not try it again.
        previous = t;
        const double shown = std::clamp(sum.AdvanceTo(t), fLow, fHigh);
        const int y = Pixel(base - (shown - request.fLow) * height / (request.fHigh - request.fLow));
        curves.lethality.push_back({x, y});
        curves.lethalityEndY = y;
    }
    // The last pixel's time does not depend on the width, so neither does F0 for a plot at least
    // one pixel wide.
    curves.f0 = sum.F();
    return curves;
}

std::vector<double> AxisLabelValues(double low, double high) {
    const auto step = static_cast<float>((high - low) / 10);
    std::vector<double> values;
    // The step times the index is a single-precision product too.
    for (int i = 0; i <= 10; ++i) values.push_back(low + static_cast<double>(static_cast<float>(i) * step));
    return values;
}

}  // namespace sterilization

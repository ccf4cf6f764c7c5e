#pragma once
// The sterilization (F0) report without a window: where each pixel of the
// chart lies in time, the lethality F accumulated over the samples of one
// temperature channel, the checks the dialog makes before it prints, and
// where everything lies on the page, in the printer's pixels.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace sterilization {

// The record time of pixel x of n across [start, end]: the ratio x / n in
// single precision, whole record intervals from start, the last pixel (n - 1)
// taken as n; held to start..end. No pixels, or no interval, give start.
int64_t PixelTime(float x, int n, int64_t start, int64_t end, int64_t interval);

// One sample of the temperature channel; false when it cannot be read.
using SampleReader = std::function<bool(int64_t time, double* value)>;

// What a report is made of.
struct SterRequest {
    int64_t start = 0;
    int64_t end = 0;
    int64_t firstRecord = 0;
    int64_t lastRecord = 0;
    int64_t interval = 0;  // seconds
    double td = 121;       // reference temperature
    double z = 10;         // temperature coefficient
    double fLow = 0;       // the F axis, minutes
    double fHigh = 30;
    double channelLow = 0;  // the temperature axis: the channel's range
    double channelHigh = 100;
};

enum class SterRefusal {
    kNone,
    kStartAfterEnd,      // "请确认 [开始时间] < [结束时间] ！"
    kStartBeforeFirst,   // "[开始时间] 超出范围！"
    kEndAfterLast,       // "[结束时间] 超出范围！"
    kNoInterval,         // the file has no record interval
    kNoCoefficient,      // Z = 0
    kEmptyFRange,        // F high = F low
    kEmptyChannelRange,  // the channel's range has equal ends
};

// The first reason the report cannot be made, in the order the dialog checks.
SterRefusal CheckRequest(const SterRequest& request);

// The lethality accumulated sample by sample: from one interval before the
// start, F += 10^((v - Td) / Z) x interval / 60 for every sample read; a
// sample that cannot be read adds nothing.
class LethalitySum {
public:
    LethalitySum(const SterRequest& request, SampleReader read);
    // Takes in every sample before `time`; F so far, in minutes.
    double AdvanceTo(int64_t time);
    double F() const { return f_; }

private:
    SterRequest request_;
    SampleReader read_;
    int64_t cursor_;
    double f_ = 0;
};

// Where the page's parts lie, from the printer's resolution (HR x VR pixels).
struct SterPageLayout {
    int hr = 0, vr = 0;
    int u = 0;       // VR / 28
    int m = 0;       // HR / 20
    int left = 0;    // L
    int right = 0;   // R
    int top = 0;     // T0
    int bottom = 0;  // B
    int xstep = 0;
    int ystep = 0;
    int plotLeft = 0;  // X0
    int plotWidth = 0;
    int plotHeight = 0;

    static SterPageLayout For(int hr, int vr);

    int TemperatureLabelX() const;  // the temperature axis's labels
    int FLabelX() const;            // the F axis's labels
    int TemperatureAxisX() const { return left + xstep; }
    int FAxisX() const { return left + 2 * xstep; }
    int ValueLabelTop(int i) const;  // label i (0 .. 10) of both value axes
    struct Box {
        int x, y, width, height;
    };
    Box TimeLabel(int i) const;  // under time tick i (0 .. 10)
    Box Title() const;
    Box RangeLine() const;         // the left half of the line under the title
    Box F0Line() const;            // its right half
    Box BottomThird(int k) const;  // k = 0 device, 1 interval, 2 print time
    int LegendX(int k) const;      // k = 0 temperature, 1 F
    int LegendY() const { return top + 5 * ystep; }
};

// A pixel of a curve: x from the plot's left, y on the page.
struct CurvePoint {
    int x;
    int y;
};

struct SterCurves {
    std::vector<CurvePoint> temperature;  // the samples read, one per new time
    std::vector<CurvePoint> lethality;    // F, held to the F axis
    std::optional<int> temperatureEndY;   // where the last pixel's mark goes
    int lethalityEndY = 0;
    double f0 = 0;  // the report's F0 in minutes, never held to the axis
};

// Both curves over the plot's width and the F0 they end with. The request
// must have passed CheckRequest.
SterCurves ComputeCurves(const SterRequest& request, const SterPageLayout& page, const SampleReader& read);

// The eleven labels of an axis from `low` to `high`: low + i x step, the step
// taken in single precision, as "%.2f".
std::vector<double> AxisLabelValues(double low, double high);

}  // namespace sterilization

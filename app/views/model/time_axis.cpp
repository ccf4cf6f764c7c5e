/*
 * Converts between record times and pixel columns and derives ranges, counts and mark spacings
 * from them. The functions share no state, and degenerate input is answered before any division.
 */
#include "views/model/time_axis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace views {

int TimeToPixel(int width, Time t, Time start, Time end) {
    if (end <= start || width <= 0) return 0;
    t = std::clamp(t, start, end);
    const double x = static_cast<double>(t - start) * width / static_cast<double>(end - start) + 0.5;
    // The end of the range rounds to width itself, one past the last pixel: with width 100 it
    // gives 100.5, cut to 100 and held at 99.
    return std::clamp(static_cast<int>(x), 0, width - 1);
}

Time PixelToTime(int width, Time start, Time end, int px, int interval) {
    if (width < 2 || interval <= 0 || end <= start) return start;
    // Dividing by width - 1 lets the last pixel reach the end of the range.
    const double f = std::min(width - 1, px) / static_cast<double>(width - 1);
    const double records = std::trunc(f * static_cast<double>(end - start) / interval);
    return std::clamp(start + interval * static_cast<Time>(records), start, end);
}

int64_t FloorMod(int64_t a, int64_t m) {
    const int64_t r = a % m;
    return r < 0 ? r + m : r;
}

int RecordsPerPixel(Time start, Time end, int interval, int width) {
    if (interval <= 0 || width <= 0) return 0;
    const int64_t perPixel = (end - start) / interval / width;
    return static_cast<int>(std::clamp<int64_t>(perPixel, INT32_MIN, INT32_MAX));
}

TimeRange RangeFromStart(Time s, int interval, int width, Time last) {
    const Time span = static_cast<Time>(interval) * width;
    if (s + span > last) return {last - span, last};
    return {s, s + span};
}

int64_t RecordCount(Time first, Time last, int interval) {
    if (interval <= 0 || last < first) return 0;
    return (last - first) / interval + 1;
}

int64_t ThinnedSpacing(int64_t spacing, double secondsPerPixel, double minPixels) {
    if (spacing <= 0 || !(secondsPerPixel > 0)) return spacing;
    static constexpr int64_t kSteps[] = {1, 2, 5};
    for (int64_t decade = 1;; decade *= 10) {
        for (const int64_t step : kSteps) {
            const int64_t m = step * decade;
            // Tests the product before forming it. Spacing 60 at 10 seconds per pixel and 40
            // pixels apart tries 60, 120 and 300, then returns 600.
            if (spacing > INT64_MAX / m) return spacing;
            if (static_cast<double>(spacing * m) / secondsPerPixel >= minPixels) return spacing * m;
        }
    }
}

}  // namespace views

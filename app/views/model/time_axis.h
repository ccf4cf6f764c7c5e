#pragma once
// Times against pixels on the charts' time axes. Times are 64-bit seconds; a
// range maps onto a run of `width` pixels. A record interval of 0 or less has
// no records to step through: such data is shown as an empty chart, and these
// functions then answer with the start of the range.
#include <cstdint>

namespace views {

using Time = int64_t;

// The pixel of t: t clamped into [start, end], scaled onto width and rounded;
// never below 0 nor above width - 1. A range without length gives 0.
int TimeToPixel(int width, Time t, Time start, Time end);

// The time of pixel px: start plus a whole number of record intervals, never
// outside [start, end]. Below two pixels every pixel is the start.
Time PixelToTime(int width, Time start, Time end, int px, int interval);

// a modulo m for m > 0, always in [0, m) (also for a below 0).
int64_t FloorMod(int64_t a, int64_t m);

// Records per pixel of a range: whole records over whole pixels (0 when there
// is no interval or no width).
int RecordsPerPixel(Time start, Time end, int interval, int width);

struct TimeRange {
    Time start = 0;
    Time end = 0;
};

// The plot range that starts at s and spans `width` records, moved back so
// that it ends at `last` when it would pass it.
TimeRange RangeFromStart(Time s, int interval, int width, Time last);

// The number of records of a data set: (last - first) / interval + 1, or 0
// without an interval or when last is before first.
int64_t RecordCount(Time first, Time last, int interval);

// The spacing in seconds of marks along a time axis (grid lines, ticks,
// labels) that lie at least `minPixels` apart where a pixel stands for
// `secondsPerPixel` seconds: `spacing` itself, or the first of 2, 5, 10, 20,
// 50, ... times it that keeps them apart. The spacing given is the densest
// allowed, not a promise to draw every mark. 0 or less stays as it is.
int64_t ThinnedSpacing(int64_t spacing, double secondsPerPixel, double minPixels);

}  // namespace views

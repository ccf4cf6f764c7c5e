#include "views/model/trend_trace.h"

#include <algorithm>
#include <cstdlib>

namespace views {
namespace {

int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int RowOf(const TraceRows& rows, double value) {
    const auto fraction = rows.normaliser.Fraction(value);
    return FractionToY(fraction.value_or(0), rows.bottom, rows.span);
}

}  // namespace

std::vector<TracePoint> TraceLine(const ChannelSummary& summary, const RecordGrid& grid, Time start, Time end,
                                  int width, const TraceRows& rows) {
    std::vector<TracePoint> line;
    if (grid.interval <= 0 || width <= 0 || end < start) return line;
    const int64_t records = std::min(grid.records, summary.Records());
    const int64_t k0 = std::max<int64_t>(0, -FloorDiv(grid.first - start, grid.interval));
    const int64_t k1 = std::min(records - 1, FloorDiv(end - grid.first, grid.interval));
    if (k0 > k1) return line;
    const auto columnOf = [&](int64_t k) { return TimeToPixel(width, grid.first + k * grid.interval, start, end); };
    // The first record of column x: the columns of the records never
    // decrease, so each boundary is found by bisection.
    const auto firstRecordOf = [&](int x, int64_t lo) {
        int64_t hi = k1 + 1;
        while (lo < hi) {
            const int64_t mid = lo + (hi - lo) / 2;
            if (columnOf(mid) >= x) {
                hi = mid;
            } else {
                lo = mid + 1;
            }
        }
        return lo;
    };
    const bool positiveOnly = rows.normaliser.PositiveOnly();
    const auto add = [&](int x, double value) {
        const TracePoint point{x, RowOf(rows, value)};
        if (line.empty() || !(line.back() == point)) line.push_back(point);
    };
    int64_t a = k0;
    for (int x = columnOf(k0); x < width && a <= k1; ++x) {
        const int64_t b = firstRecordOf(x + 1, a);
        if (const auto envelope = summary.EnvelopeOf(a, b, positiveOnly)) {
            // First, then the extreme nearer to it, the other extreme, last.
            const int yFirst = RowOf(rows, envelope->first.value);
            const int yMin = RowOf(rows, envelope->min);
            const int yMax = RowOf(rows, envelope->max);
            add(x, envelope->first.value);
            if (std::abs(yMin - yFirst) <= std::abs(yMax - yFirst)) {
                add(x, envelope->min);
                add(x, envelope->max);
            } else {
                add(x, envelope->max);
                add(x, envelope->min);
            }
            add(x, envelope->last.value);
        }
        a = b;
    }
    return line;
}

}  // namespace views

#include "views/model/trend_trace.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace views {
namespace {

int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int RowOfValue(const TraceRows& rows, double value) {
    const auto fraction = rows.normaliser.Fraction(value);
    return FractionToY(fraction.value_or(0), rows.bottom, rows.span);
}

// The records [k0, k1] of the grid that lie in [start, end] and that the
// summary knows of; k0 > k1 when there are none.
struct RecordSpan {
    int64_t k0 = 0;
    int64_t k1 = -1;
};
RecordSpan RecordsIn(const ChannelSummary& summary, const RecordGrid& grid, Time start, Time end) {
    if (grid.interval <= 0 || end < start) return {};
    const int64_t records = std::min(grid.records, summary.Available());
    return {std::max<int64_t>(0, -FloorDiv(grid.first - start, grid.interval)),
            std::min(records - 1, FloorDiv(end - grid.first, grid.interval))};
}

}  // namespace

bool TraceHasPoint(const ChannelSummary& summary, const RecordGrid& grid, Time start, Time end, bool positiveOnly) {
    const RecordSpan span = RecordsIn(summary, grid, start, end);
    return span.k0 <= span.k1 && summary.EnvelopeOf(span.k0, span.k1 + 1, positiveOnly).has_value();
}

std::vector<TracePoint> TraceLine(const ChannelSummary& summary, const RecordGrid& grid, Time start, Time end,
                                  int width, const TraceRows& rows) {
    std::vector<TracePoint> line;
    if (width <= 0) return line;
    const RecordSpan span = RecordsIn(summary, grid, start, end);
    const int64_t k0 = span.k0;
    const int64_t k1 = span.k1;
    if (k0 > k1) return line;
    const auto columnOf = [&](int64_t k) { return TimeToPixel(width, grid.first + k * grid.interval, start, end); };
    // The first record of column x (at or after lo): its time is where the
    // rounding of TimeToPixel reaches x; the estimate is then stepped onto
    // the exact record, as the columns of the records never decrease.
    const double secondsPerPixel = static_cast<double>(end - start) / width;
    const auto firstRecordOf = [&](int x, int64_t lo) {
        const double t = static_cast<double>(start - grid.first) + (x - 0.5) * secondsPerPixel;
        int64_t k = std::clamp(static_cast<int64_t>(std::ceil(t / grid.interval)), lo, k1 + 1);
        while (k > lo && columnOf(k - 1) >= x) --k;
        while (k <= k1 && columnOf(k) < x) ++k;
        return k;
    };
    const bool positiveOnly = rows.normaliser.PositiveOnly();
    const ChannelSummary::RowOf rowOf = [&rows](double value) { return RowOfValue(rows, value); };
    const auto add = [&](int x, double value) {
        const TracePoint point{x, RowOfValue(rows, value)};
        if (line.empty() || !(line.back() == point)) line.push_back(point);
    };
    int64_t a = k0;
    for (int x = columnOf(k0); x < width && a <= k1; ++x) {
        const int64_t b = firstRecordOf(x + 1, a);
        if (const auto envelope = summary.EnvelopeOf(a, b, positiveOnly, rowOf)) {
            // First, then the extreme nearer to it, the other extreme, last.
            const int yFirst = RowOfValue(rows, envelope->first.value);
            const int yMin = RowOfValue(rows, envelope->min);
            const int yMax = RowOfValue(rows, envelope->max);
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

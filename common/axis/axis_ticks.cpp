#include "axis/axis_ticks.h"

#include <algorithm>
#include <cmath>

namespace axis {
namespace {

// A round step for a span (finite, above 0) that gives 6 to 12 intervals, or 0
// when the span is too small for any step a double holds with full precision.
double AutomaticStep(double span) {
    double step = 1;
    if (span > 60) {
        while (span / step > 60) step *= 10;
    } else if (span <= 6) {
        // Ends at the latest when the step underflows to 0 (span / 0 is inf).
        while (span / step <= 6) step /= 10;
    }
    if (!std::isnormal(step)) return 0;
    if (span / step > 12) step = span / (5 * step) < 6 ? 2 * step : 5 * step;
    return step;
}

}  // namespace

std::vector<double> ComputeAxisTicks(int fixedStep, double high, double low) {
    if (!std::isfinite(high) || !std::isfinite(low)) return {};
    if (fixedStep == 0 && high == low) {
        low -= 1;
        high += 1;
    }
    const double span = std::fabs(high - low);
    if (!std::isfinite(span)) return {};
    double step = 1;
    if (fixedStep == 0) {
        if (span == 0) return {};  // limits so large that +-1 did not part them
        step = AutomaticStep(span);
        if (step == 0) return {};
    }

    const bool ascending = high >= low;
    // The round multiple at or just inside the low limit; on a descending axis
    // that is the one below it, so no tick falls outside the axis.
    const double first = (ascending ? std::ceil(low / step) : std::floor(low / step)) * step;
    std::vector<double> values;
    if (std::fabs(first - low) >= step / 100) values.push_back(low);
    values.push_back(first);
    // Each value is computed from the first, not accumulated, so rounding
    // errors do not add up along the axis.
    for (int i = 1; values.size() < static_cast<size_t>(kMaxTickValues); ++i) {
        const double previous = ascending ? first + (i - 1) * step : first - (i - 1) * step;
        if (ascending ? !(previous < high) : !(previous > high)) break;
        values.push_back(ascending ? first + i * step : first - i * step);
    }
    values.front() = low;
    values.back() = high;
    return values;
}

int CountAxisTicks(int fixedStep, double high, double low) {
    return static_cast<int>(ComputeAxisTicks(fixedStep, high, low).size());
}

std::vector<double> ComputeEvenTicks(unsigned count, double high, double low) {
    if (!std::isfinite(high) || !std::isfinite(low)) return {};
    count = std::min(count, static_cast<unsigned>(kMaxTickValues - 1));
    std::vector<double> values(count + 1);
    if (count > 0) {
        const double interval = (high - low) / count;
        if (!std::isfinite(interval)) return {};
        for (unsigned i = 0; i < count; ++i) values[i] = low + i * interval;
    }
    values[count] = high;
    return values;
}

}  // namespace axis

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "axis/axis_ticks.h"

namespace {

using testing::DoubleNear;
using testing::Pointwise;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

std::vector<double> Range(double first, double last, double step) {
    std::vector<double> values;
    const int n = static_cast<int>(std::lround((last - first) / step));
    for (int i = 0; i <= n; ++i) values.push_back(first + i * step);
    return values;
}

std::vector<double> Join(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// What every axis must satisfy: the limits exactly at the ends, the values in
// order between them, the count bounded, and CountAxisTicks agreeing.
void ExpectSoundAxis(int fixedStep, double high, double low, const std::vector<double>& values) {
    SCOPED_TRACE(testing::Message() << "fixed " << fixedStep << " high " << high << " low " << low);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(axis::CountAxisTicks(fixedStep, high, low), static_cast<int>(values.size()));
    EXPECT_LE(values.size(), static_cast<size_t>(axis::kMaxTickValues));
    if (high == low) return;
    EXPECT_EQ(values.front(), low);
    EXPECT_EQ(values.back(), high);
    for (size_t i = 1; i < values.size(); ++i) {
        if (high > low) {
            EXPECT_LT(values[i - 1], values[i]) << "at " << i;
        } else {
            EXPECT_GT(values[i - 1], values[i]) << "at " << i;
        }
    }
}

struct TickCase {
    int fixedStep;
    double high;
    double low;
    std::vector<double> expected;
};

TEST(AxisTicks, RoundStepsBetweenTheLimits) {
    const TickCase cases[] = {
        {0, 100, 0, Range(0, 100, 10)},
        // 0.1 gives 25 intervals, more than 12: doubled to 0.2; 0.5 is no multiple.
        {0, 3, 0.5, Join({0.5}, Range(0.6, 3, 0.2))},
        {0, 0, 100, Range(100, 0, -10)},
        // The first multiple, 10, is not within a hundredth of a step of 5.
        {0, 100, 5, Join({5}, Range(10, 100, 10))},
        // Within a hundredth of a step below the first multiple: the limit
        // takes the multiple's place.
        {0, 100, 9.95, Join({9.95}, Range(20, 100, 10))},
        {0, 100, 9.8, Join({9.8}, Range(10, 100, 10))},
        // A descending axis from a limit that is no multiple starts with the
        // multiple below it, never with one outside the axis.
        {0, 0, 100.5, Join({100.5}, Range(100, 0, -10))},
        {0, -40, 60, Range(60, -40, -10)},
        {0, 1e-9, 0, Range(0, 1e-9, 1e-10)},
        {0, 5000, -5000, Range(-5000, 5000, 1000)},
        {1, 5, 0, Range(0, 5, 1)},
        {1, 2.5, 0.5, {0.5, 1, 2, 2.5}},
        {1, 0.25, 0, {0, 0.25}},
        // Equal limits: widened by one either way with an automatic step ...
        {0, 7, 7, Range(6, 8, 0.2)},
        // ... and a single value with the fixed step.
        {1, 7, 7, {7}},
    };
    for (const TickCase& c : cases) {
        const std::vector<double> values = axis::ComputeAxisTicks(c.fixedStep, c.high, c.low);
        EXPECT_THAT(values, Pointwise(DoubleNear(1e-12 * std::fabs(c.high - c.low) + 1e-300), c.expected))
            << "fixed " << c.fixedStep << " high " << c.high << " low " << c.low;
        if (c.high != c.low) ExpectSoundAxis(c.fixedStep, c.high, c.low, values);
    }
    EXPECT_EQ(axis::CountAxisTicks(0, 100, 0), 11);
    EXPECT_EQ(axis::CountAxisTicks(0, 3, 0.5), 14);
}

TEST(AxisTicks, LimitsWithoutAnAxisGiveNoValues) {
    const double bad[][2] = {{kNaN, 0},      {0, kNaN},    {kInf, 0},
                             {0, -kInf},     {kInf, kInf}, {1e308, -1e308},  // the span overflows
                             {1e300, 1e300},                                 // +-1 does not part them
                             {1e-310, 0}};                                   // too small a span for any step
    for (const auto& limits : bad) {
        EXPECT_TRUE(axis::ComputeAxisTicks(0, limits[0], limits[1]).empty()) << limits[0] << " " << limits[1];
        EXPECT_EQ(axis::CountAxisTicks(0, limits[0], limits[1]), 0) << limits[0] << " " << limits[1];
    }
    EXPECT_TRUE(axis::ComputeAxisTicks(1, kNaN, 0).empty());
    EXPECT_TRUE(axis::ComputeAxisTicks(1, 1e308, -1e308).empty());
}

TEST(AxisTicks, FixedStepOverAHugeRangeIsCapped) {
    const std::vector<double> values = axis::ComputeAxisTicks(1, 1e9, 0);
    ASSERT_EQ(values.size(), static_cast<size_t>(axis::kMaxTickValues));
    EXPECT_EQ(values[axis::kMaxTickValues - 2], axis::kMaxTickValues - 2);
    EXPECT_EQ(values.back(), 1e9);
    ExpectSoundAxis(1, 1e9, 0, values);

    // Steps of 1 that a double of this size cannot even resolve end as well.
    EXPECT_EQ(axis::ComputeAxisTicks(1, 1e300 + 1e290, 1e300).size(), static_cast<size_t>(axis::kMaxTickValues));
}

TEST(AxisTicks, EveryAutomaticAxisIsSound) {
    const double limits[] = {-1e6, -1234.5, -100, -7.3, -1, -0.001, 0,   1e-7, 0.3,
                             1,    2.5,     6,    9.99, 60, 61,     100, 777,  1e5};
    for (double low : limits) {
        for (double high : limits) {
            const std::vector<double> values = axis::ComputeAxisTicks(0, high, low);
            if (high == low) {
                EXPECT_EQ(values.front(), low - 1);
                EXPECT_EQ(values.back(), high + 1);
                continue;
            }
            ExpectSoundAxis(0, high, low, values);
            EXPECT_LE(values.size(), 62u) << "6 to 12 intervals, plus a limit that is no multiple";
            EXPECT_GE(values.size(), 2u);
        }
    }
}

TEST(EvenTicks, CountIntervalsFromLowToHigh) {
    EXPECT_THAT(axis::ComputeEvenTicks(4, 100, 0),
                Pointwise(DoubleNear(1e-12), std::vector<double>{0, 25, 50, 75, 100}));
    EXPECT_THAT(axis::ComputeEvenTicks(3, 0, 1),
                Pointwise(DoubleNear(1e-12), std::vector<double>{1, 2.0 / 3, 1.0 / 3, 0}));
    EXPECT_EQ(axis::ComputeEvenTicks(3, 1, 0).back(), 1) << "the high limit exactly";
    EXPECT_EQ(axis::ComputeEvenTicks(0, 5, 2), std::vector<double>{5});
    EXPECT_TRUE(axis::ComputeEvenTicks(4, kNaN, 0).empty());
    EXPECT_TRUE(axis::ComputeEvenTicks(4, 0, kInf).empty());
    EXPECT_TRUE(axis::ComputeEvenTicks(4, 1e308, -1e308).empty());

    const std::vector<double> capped = axis::ComputeEvenTicks(4000000000u, 1, 0);
    ASSERT_EQ(capped.size(), static_cast<size_t>(axis::kMaxTickValues));
    EXPECT_EQ(capped.back(), 1);
}

}  // namespace

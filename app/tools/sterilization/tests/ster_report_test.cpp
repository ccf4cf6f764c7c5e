// The report's arithmetic against a reference written apart from it in
// python (f0_reference.py beside this file): pixel times and F0 over
// constant, ramped and gapped series; the checks the dialog makes, and where
// the page puts things.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "f0_reference.h"
#include "tools/sterilization/ster_report.h"

namespace sterilization {
namespace {

using sterilization_test::RunF0Reference;

// A series of samples: those in the map can be read.
using Series = std::map<int64_t, double>;

// The reader holds a reference to the series, so the series must outlive it; a temporary series
// passed in a call lasts until the end of that full expression, which is why the tests below take
// f0 within it. Only an exact time is found: there is no interpolation, and a missing time returns
// false with value left untouched.
SampleReader Reader(const Series& series) {
    return [&series](int64_t t, double* value) {
        const auto found = series.find(t);
        if (found == series.end()) return false;
        *value = found->second;
        return true;
    };
}

// The width goes to the reference too, because the tested code samples by pixel columns and both
// sides must work over the same ones. The axis ranges of F and the channel are not passed, as they
// must not affect F0.
double ReferenceF0(const SterRequest& r, int width, const Series& series) {
    return sterilization_test::ReferenceF0(r.td, r.z, r.interval, r.start, r.end, width, series);
}

constexpr int64_t kFirst = 1'700'000'000;

// The record span stays at two hours from kFirst whatever range is asked for, so a test can step
// outside it. With td 121 and z 10, a minute at 121 counts as one minute of F, at 131 as ten and
// at 101 as 0.01.
SterRequest Request(int64_t start, int64_t end) {
    return {.start = start,
            .end = end,
            .firstRecord = kFirst,
            .lastRecord = kFirst + 7200,
            .interval = 60,
            .td = 121,
            .z = 10,
            .fLow = 0,
            .fHigh = 30,
            .channelLow = 0,
            .channelHigh = 200};
}

// Both ends are included, so the defaults give 121 samples. The minute passed to the function
// counts from kFirst even when the grid starts elsewhere. It is a plain function pointer, so the
// lambdas given here cannot capture.
Series Grid(double (*value)(int64_t minute), int64_t from = kFirst, int64_t to = kFirst + 7200) {
    Series series;
    for (int64_t t = from; t <= to; t += 60) series[t] = value((t - kFirst) / 60);
    return series;
}

// Besides ordinary widths, the cases hold a zero width, a zero interval and a range of a single
// moment, for which the reference sets the expected answer. The longest span, 16'777'300 s, lies
// past 2^24, where a float no longer holds every whole number, so a loss of precision could show
// there.
TEST(PixelTime, MatchesTheReferenceAcrossWidthsRangesAndIntervals) {
    const struct {
        int x, n;
        int64_t start, end, interval;
    } cases[] = {
        {0, 1000, kFirst, kFirst + 600, 60},
        {999, 1000, kFirst, kFirst + 600, 60},
        {500, 1000, kFirst, kFirst + 600, 60},
        {1, 3, kFirst, kFirst + 600, 60},
        {2, 3, kFirst, kFirst + 599, 60},
        {333, 1000, kFirst, kFirst + 86399, 10},
        {4321, 8640, kFirst, kFirst + 3'000'000, 1},
        {77, 100, kFirst + 17, kFirst + 17, 60},
        {5, 0, kFirst, kFirst + 600, 60},
        {5, 10, kFirst, kFirst + 600, 0},
        {9999, 10000, kFirst, kFirst + 999'999, 7},
        {1234, 7000, kFirst, kFirst + 16'777'300, 3},
    };
    for (const auto& c : cases) {
        // The reference answers in text, which is read as a whole number and compared exactly: a
        // pixel time off by one second fails.
        const int64_t expected =
            std::stoll(RunF0Reference({"pixel", std::to_string(c.x), std::to_string(c.n), std::to_string(c.start),
                                       std::to_string(c.end), std::to_string(c.interval)}));
        EXPECT_EQ(PixelTime(static_cast<float>(c.x), c.n, c.start, c.end, c.interval), expected)
            << c.x << "/" << c.n << " over " << c.end - c.start;
    }
    // The first pixel is the start, the last the last grid time not after end.
    EXPECT_EQ(PixelTime(0, 2000, kFirst, kFirst + 630, 60), kFirst);
    // 630 s hold ten whole intervals of 60 s, so the last pixel falls back to 600.
    EXPECT_EQ(PixelTime(1999, 2000, kFirst, kFirst + 630, 60), kFirst + 600);
}

// The range holds eleven grid times, minutes 0 to 10, yet the answer is 10: the sample at the end
// adds nothing, and the series has none before the start to add. Each of the other ten gives 10^0,
// one minute.
TEST(LethalityF0, ConstantReferenceTemperatureForTenMinutesGivesTenMinutes) {
    const Series series = Grid([](int64_t) { return 121.0; });
    const SterRequest request = Request(kFirst, kFirst + 600);
    const SterPageLayout page = SterPageLayout::For(6600, 4800);
    const SterCurves curves = ComputeCurves(request, page, Reader(series));
    EXPECT_NEAR(curves.f0, 10.0, 1e-12);
    EXPECT_NEAR(curves.f0, ReferenceF0(request, page.plotWidth, series), 1e-9);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", curves.f0);
    EXPECT_STREQ(text, "10.00");
}

TEST(LethalityF0, RampsGapsAndLateStartsMatchTheReference) {
    // The ramp passes 121, where a minute counts in full, at minute 28, so the ranges below take
    // in rates under and over one.
    const Series ramp = Grid([](int64_t minute) { return 100.0 + 0.75 * static_cast<double>(minute); });
    Series gapped = ramp;
    // Six samples go, minutes 20 to 25, all inside the range that the gap case asks for.
    for (int64_t minute = 20; minute < 26; ++minute) gapped.erase(kFirst + minute * 60);
    const Series hot = Grid([](int64_t minute) { return minute % 7 == 0 ? 135.5 : 118.25; });
    const struct {
        const char* name;
        const Series* series;
        int64_t start, end;
        double td, z;
        int hr, vr;
    } cases[] = {
        {"ramp from the first record", &ramp, kFirst, kFirst + 3600, 121, 10, 6600, 4800},
        {"ramp from minute 10", &ramp, kFirst + 600, kFirst + 3000, 121, 10, 6600, 4800},
        {"ramp between records", &ramp, kFirst + 630, kFirst + 3010, 115, 12.5, 3300, 2400},
        {"gap left out", &gapped, kFirst + 300, kFirst + 3000, 121, 10, 6600, 4800},
        {"spikes", &hot, kFirst + 60, kFirst + 7200, 121, 10, 1100, 800},
        {"narrow page", &hot, kFirst, kFirst + 7200, 121, 8, 300, 200},
    };
    for (const auto& c : cases) {
        SterRequest request = Request(c.start, c.end);
        request.td = c.td;
        request.z = c.z;
        const SterPageLayout page = SterPageLayout::For(c.hr, c.vr);
        const SterCurves curves = ComputeCurves(request, page, Reader(*c.series));
        const double expected = ReferenceF0(request, page.plotWidth, *c.series);
        // The tolerance is relative above an F0 of 1 and absolute below it, so large sums are not
        // failed for rounding and small ones are still held to 1e-9.
        EXPECT_NEAR(curves.f0, expected, 1e-9 * std::max(1.0, expected)) << c.name;
    }
}

TEST(LethalityF0, TheSampleBeforeAStartCountsAndTheSampleAtTheEndDoesNot) {
    // One sample far hotter than the rest shows whether it was counted.
    const auto withSpike = [](int64_t spike) {
        // At 101 a sample adds 0.01 and at 131 it adds 10, a thousand times more, so a single
        // sample counted or missed cannot hide in the tolerance.
        Series series = Grid([](int64_t) { return 101.0; });
        series[spike] = 131.0;
        return series;
    };
    const SterPageLayout page = SterPageLayout::For(6600, 4800);
    const SterRequest request = Request(kFirst + 600, kFirst + 1200);
    const double base = ComputeCurves(request, page, Reader(withSpike(kFirst))).f0;  // spike long before
    EXPECT_NEAR(base, 11 * 0.01, 1e-12);  // from one interval before the start: eleven at 10^-2
    const double before = ComputeCurves(request, page, Reader(withSpike(kFirst + 540))).f0;
    // The spike at 540 s replaces one of the eleven ordinary samples, so the sum rises by 10 less
    // the 0.01 that sample gave.
    EXPECT_NEAR(before - base, 10.0 - 0.01, 1e-9);
    const double atEnd = ComputeCurves(request, page, Reader(withSpike(kFirst + 1200))).f0;
    EXPECT_NEAR(atEnd, base, 1e-12);
}

TEST(LethalityF0, FOutsideTheAxisIsDrawnOnItsEdgesButF0IsNotHeld) {
    const Series series = Grid([](int64_t) { return 131.0; });  // 10 min of F every minute
    SterRequest request = Request(kFirst, kFirst + 600);
    // The axis is made narrower than the curve at both ends, since F runs from 0 to 100 here, so
    // both edges are tested in one run.
    request.fLow = 5;
    request.fHigh = 20;
    const SterPageLayout page = SterPageLayout::For(6600, 4800);
    const SterCurves curves = ComputeCurves(request, page, Reader(series));
    EXPECT_NEAR(curves.f0, 100.0, 1e-9);
    const int top = page.top;
    // Page y grows downwards, so the low end of the axis has the larger y. The curves' y values
    // are page positions and already include the top.
    const int bottom = page.top + page.plotHeight;
    EXPECT_EQ(curves.lethality.front().y, bottom);  // 0 < F low
    EXPECT_EQ(curves.lethality.back().y, top);      // 100 > F high
    for (const CurvePoint& p : curves.lethality) {
        EXPECT_GE(p.y, top);
        EXPECT_LE(p.y, bottom);
    }
    // The temperature curve is not held: 131 on a 0 .. 100 axis lies above it.
    request.channelHigh = 100;
    EXPECT_LT(ComputeCurves(request, page, Reader(series)).temperature.front().y, top);
}

TEST(LethalityF0, SamplesThatCannotBeReadAreLeftOutOfBothCurves) {
    Series series = Grid([](int64_t) { return 121.0; });
    // Minutes 0, 2, 4, 6 and 8 go. The samples left before the end are 1, 3, 5, 7 and 9, one
    // minute each, which gives the 5 expected below; a lost sample is neither filled from its
    // neighbour nor made up for by a longer step.
    for (int64_t minute = 0; minute < 10; minute += 2) series.erase(kFirst + minute * 60);
    const SterPageLayout page = SterPageLayout::For(6600, 4800);
    const SterCurves curves = ComputeCurves(Request(kFirst, kFirst + 600), page, Reader(series));
    EXPECT_NEAR(curves.f0, 5.0, 1e-12);
    // Minutes 1, 3, 5, 7, 9 and 10, and the last pixel (at 10 again) as well.
    ASSERT_EQ(curves.temperature.size(), 7u);
    EXPECT_EQ(curves.temperature[5].y, curves.temperature[6].y);
    // Unlike y, a curve point's x counts from the left edge of the plot, so the last one is the
    // width less one.
    EXPECT_EQ(curves.temperature[6].x, page.plotWidth - 1);
}

// The last case breaks two rules at once and expects the range refusal, which fixes the order of
// the checks. A start equal to the end is accepted, while one second beyond either end of the
// records is refused.
TEST(SterChecks, TheRangeFirstThenWhatWouldMakeInfinities) {
    const struct {
        const char* name;
        void (*change)(SterRequest&);
        SterRefusal refusal;
    } cases[] = {
        {"fine", [](SterRequest&) {}, SterRefusal::kNone},
        {"start = end", [](SterRequest& r) { r.end = r.start; }, SterRefusal::kNone},
        {"start after end", [](SterRequest& r) { r.start = r.end + 1; }, SterRefusal::kStartAfterEnd},
        {"start before first", [](SterRequest& r) { r.start = kFirst - 1; }, SterRefusal::kStartBeforeFirst},
        {"end after last", [](SterRequest& r) { r.end = kFirst + 7201; }, SterRefusal::kEndAfterLast},
        {"no interval", [](SterRequest& r) { r.interval = 0; }, SterRefusal::kNoInterval},
        {"negative interval", [](SterRequest& r) { r.interval = -60; }, SterRefusal::kNoInterval},
        {"Z = 0", [](SterRequest& r) { r.z = 0; }, SterRefusal::kNoCoefficient},
        {"F high = F low", [](SterRequest& r) { r.fLow = r.fHigh = 12; }, SterRefusal::kEmptyFRange},
        {"channel range", [](SterRequest& r) { r.channelLow = r.channelHigh = 50; }, SterRefusal::kEmptyChannelRange},
        {"range before Z", [](SterRequest& r) { r.z = 0, r.start = r.end + 1; }, SterRefusal::kStartAfterEnd},
    };
    for (const auto& c : cases) {
        // Every case starts from a fresh request that passes, so the refusal comes from its own
        // change alone.
        SterRequest request = Request(kFirst + 60, kFirst + 3600);
        c.change(request);
        EXPECT_EQ(CheckRequest(request), c.refusal) << c.name;
    }
}

TEST(SterPage, PartsLieWhereTheLayoutSays) {
    const SterPageLayout p = SterPageLayout::For(6600, 4800);
    EXPECT_EQ(p.u, 171);
    EXPECT_EQ(p.m, 330);
    EXPECT_EQ(p.left, 330);
    EXPECT_EQ(p.right, 6270);
    EXPECT_EQ(p.top, 684);
    EXPECT_EQ(p.bottom, 4287);
    // From 684 to 4287 is 3603, whose tenth is 360.3; the step is the whole number 360. Ten steps
    // make the plot height of 3600, so the plot ends 3 above the bottom.
    EXPECT_EQ(p.ystep, 360);
    // The 5940 between the margins makes twelve steps of 495: two left of the plot for the axes,
    // ten for the plot itself.
    EXPECT_EQ(p.xstep, 495);
    EXPECT_EQ(p.plotLeft, 1320);
    EXPECT_EQ(p.plotWidth, 4950);
    EXPECT_EQ(p.plotHeight, 3600);
    EXPECT_EQ(p.TemperatureLabelX(), 503);  // L + 0.35 xstep
    EXPECT_EQ(p.FLabelX(), 998);            // L + 1.35 xstep
    EXPECT_EQ(p.TemperatureAxisX(), 825);
    EXPECT_EQ(p.FAxisX(), 1320);
    EXPECT_EQ(p.ValueLabelTop(0), 4248);  // T0 + H - 0.1 ystep
    EXPECT_EQ(p.ValueLabelTop(10), 648);
    const SterPageLayout::Box time = p.TimeLabel(10);
    // Half a step is 247.5, cut to 247 before it is subtracted, so the label is centred on the
    // last grid line to within a pixel.
    EXPECT_EQ(time.x, 1320 + 4950 - 247);
    EXPECT_EQ(time.y, 4287 + 36);
    EXPECT_EQ(time.width, 495);
    EXPECT_EQ(time.height, 180);
    const SterPageLayout::Box title = p.Title();
    EXPECT_EQ(title.width, 6600);
    EXPECT_EQ(title.height, 342);
    EXPECT_EQ(p.RangeLine().x, 330);
    EXPECT_EQ(p.RangeLine().y, 427);
    EXPECT_EQ(p.RangeLine().width, 2970);
    EXPECT_EQ(p.F0Line().x, 3300);
    EXPECT_EQ(p.BottomThird(2).x, 330 + 2 * 1980);
    EXPECT_EQ(p.BottomThird(0).y, 4543);  // VR - 1.5u
    // A tenth of a step past the margin is 379.5, cut to 379; the second legend lies one whole
    // step further on.
    EXPECT_EQ(p.LegendX(0), 379);
    EXPECT_EQ(p.LegendX(1), 874);
    EXPECT_EQ(p.LegendY(), 684 + 1800);
}

TEST(SterPage, AxisLabelsStepInSinglePrecision) {
    const std::vector<double> labels = AxisLabelValues(0, 0.7);
    ASSERT_EQ(labels.size(), 11u);
    EXPECT_EQ(labels[0], 0.0);
    // The product is formed in float and only then widened. The next check makes sure that the
    // same sum in double would differ, so a change to double arithmetic is noticed.
    EXPECT_EQ(labels[3], static_cast<double>(3.0f * 0.07f));
    EXPECT_NE(labels[3], 3 * 0.07);
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", AxisLabelValues(20, 140)[10]);
    EXPECT_STREQ(text, "140.00");
}

}  // namespace
}  // namespace sterilization

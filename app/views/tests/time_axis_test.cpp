#include "views/model/time_axis.h"

#include <gtest/gtest.h>

namespace views {
namespace {

TEST(TimeAxis, TimeToPixelRoundsAndClamps) {
    struct Case {
        int width;
        Time t, start, end;
        int pixel;
    };
    const Case cases[] = {
        {100, 0, 0, 1000, 0},      // the start
        {100, 5, 0, 1000, 1},      // 0.5 + 0.5 rounds up
        {100, 4, 0, 1000, 0},      // 0.4 + 0.5 rounds down
        {100, 500, 0, 1000, 50},   // 50.5 cut to 50
        {100, 1000, 0, 1000, 99},  // the end is the last pixel
        {100, 5000, 0, 1000, 99},  // after the end
        {100, -5000, 0, 1000, 0},  // before the start
        {100, 7, 7, 7, 0},         // a range without length
        {100, 7, 9, 3, 0},         // an inverted range
        {0, 500, 0, 1000, 0},      // no width
        {1, 500, 0, 1000, 0},      // one pixel
        {1, 1000, 0, 1000, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeToPixel(c.width, c.t, c.start, c.end), c.pixel) << c.width << " " << c.t;
    }
}

TEST(TimeAxis, ThinnedSpacingIsTheFirstNiceMultipleThatKeepsMarksApart) {
    struct Case {
        int64_t spacing;
        double secondsPerPixel, minPixels;
        int64_t thinned;
    };
    const Case cases[] = {
        {60, 1, 8, 60},          // 60 pixels apart already
        {60, 10, 8, 120},        // 6 pixels: twice
        {60, 30, 8, 300},        // 2 pixels: five times
        {10, 12500, 8, 100000},  // a month of seconds on 800 pixels, a grid of 10 s
        {1, 1, 70, 100},         // one record a pixel, labels 70 apart
        {5, 0.5, 70, 50},        // records of 5 s, 10 pixels each
        {0, 10, 8, 0},           // no spacing stays none
        {-5, 10, 8, -5},
        {60, 0, 8, 60},                           // no range: nothing to thin
        {INT64_MAX / 2, 1e30, 8, INT64_MAX / 2},  // no multiple fits: the spacing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ThinnedSpacing(c.spacing, c.secondsPerPixel, c.minPixels), c.thinned)
            << c.spacing << " at " << c.secondsPerPixel;
    }
}

TEST(TimeAxis, PixelToTimeStepsWholeIntervalsInsideTheRange) {
    struct Case {
        int width;
        Time start, end;
        int px, interval;
        Time t;
    };
    const Case cases[] = {
        {101, 1000, 2000, 0, 10, 1000},   {101, 1000, 2000, 100, 10, 2000},
        {101, 1000, 2000, 50, 10, 1500},  {101, 1000, 2000, 33, 10, 1330},  // 330 s is 33 records
        {101, 1000, 2005, 100, 10, 2000},                                   // the last whole record before the end
        {101, 1000, 2000, 500, 10, 2000},                                   // beyond the last pixel
        {101, 1000, 2000, -4, 10, 1000},                                    // before the first pixel
        {1, 1000, 2000, 0, 10, 1000},                                       // below two pixels
        {0, 1000, 2000, 0, 10, 1000},     {101, 1000, 2000, 50, 0, 1000},   // no interval
        {101, 1000, 2000, 50, -5, 1000},  {101, 2000, 1000, 50, 10, 2000},  // an inverted range
        {3, 1000, 1007, 2, 3, 1006},
    };
    for (const Case& c : cases) {
        const Time t = PixelToTime(c.width, c.start, c.end, c.px, c.interval);
        EXPECT_EQ(t, c.t) << c.width << " " << c.px;
    }
}

TEST(TimeAxis, FloorModuloIsNeverNegative) {
    EXPECT_EQ(FloorMod(7, 5), 2);
    EXPECT_EQ(FloorMod(-7, 5), 3);
    EXPECT_EQ(FloorMod(-5, 5), 0);
    EXPECT_EQ(FloorMod(0, 5), 0);
}

TEST(TimeAxis, RecordsAndRanges) {
    EXPECT_EQ(RecordsPerPixel(0, 1000, 10, 10), 10);
    EXPECT_EQ(RecordsPerPixel(0, 1000, 10, 1000), 0);
    EXPECT_EQ(RecordsPerPixel(0, 1000, 0, 10), 0);
    EXPECT_EQ(RecordsPerPixel(0, 1000, 10, 0), 0);
    EXPECT_EQ(RecordsPerPixel(0, int64_t{1} << 40, 1, 1), INT32_MAX);

    EXPECT_EQ(RangeFromStart(100, 10, 10, 1000).start, 100);
    EXPECT_EQ(RangeFromStart(100, 10, 10, 1000).end, 200);
    EXPECT_EQ(RangeFromStart(950, 10, 10, 1000).start, 900);  // held at the last record
    EXPECT_EQ(RangeFromStart(950, 10, 10, 1000).end, 1000);

    EXPECT_EQ(RecordCount(0, 90, 10), 10);
    EXPECT_EQ(RecordCount(0, 95, 10), 10);
    EXPECT_EQ(RecordCount(0, 0, 10), 1);
    EXPECT_EQ(RecordCount(0, 90, 0), 0);
    EXPECT_EQ(RecordCount(90, 0, 10), 0);
}

}  // namespace
}  // namespace views

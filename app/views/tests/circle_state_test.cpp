/*
 * Checks the arithmetic behind the circular chart, in which one turn stands for a period of time
 * and the distance from the centre for a value. The first tests call free functions for geometry,
 * trace sampling, ring scales and label placement. The later ones drive CircleState, which needs
 * its data and client area set before presses and drags can be turned into times or channels.
 * Tests of live turns run in a zone with a half-hour offset, where local and UTC hours start at
 * different moments.
 */
#include "views/model/circle_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "scoped_time_zone.h"
#include "views/model/circle_scale.h"

namespace views {
namespace {

TEST(Circle, AnglesMapToTimesClockwiseFromTwelve) {
    const CircleGeometry g = LayoutCircle(600, 500);
    ASSERT_EQ(g.cx, 300);
    ASSERT_EQ(g.cy, 250);
    ASSERT_EQ(g.r, 200);
    // One turn is 14400 seconds here, so a quarter is 3600. The point 400, 77 lies 100 right of
    // and 173 above the centre, which is 30 degrees and 1200 seconds.
    struct Case {
        const char* where;
        int px, py;
        Time t;
    };
    const Case cases[] = {
        {"twelve", 300, 100, 0},          {"three", 450, 250, 3600},
        {"six", 300, 400, 7200},          {"nine", 150, 250, 10800},
        {"half past one", 400, 77, 1200},  // 30 degrees: a twelfth
        {"centre", 300, 250, 0},          {"just left of twelve", 299, 60, 14399},
    };
    // The tolerance of 30 seconds is three quarters of a degree, to allow for whole-pixel points.
    // One pixel left of twelve must give nearly the whole turn, not a time before the start, and
    // the centre, which has no angle, gives the start.
    for (const Case& c : cases) {
        EXPECT_NEAR(static_cast<double>(TimeOfPoint(g, c.px, c.py, 0, 14400)), static_cast<double>(c.t), 30) << c.where;
    }
    EXPECT_EQ(TimeOfPoint(g, 300, 100, 0, 14400), 0);
    EXPECT_NEAR(static_cast<double>(TimeOfPoint(g, 300, 400, 0, 14400)), 7200, 1);
}

// Angles are in radians and grow anticlockwise from three o'clock, while y grows downwards, so a
// positive quarter turn lies above the centre.
TEST(Circle, PointsAtTheFourHours) {
    EXPECT_EQ(PointOnCircle(100, 100, 50, kCircleHalfPi), (TracePoint{100, 50}));
    EXPECT_EQ(PointOnCircle(100, 100, 50, 0), (TracePoint{150, 100}));
    EXPECT_EQ(PointOnCircle(100, 100, 50, -kCircleHalfPi), (TracePoint{100, 150}));
    // The constant for pi is a little short: nine o'clock lies a hair above
    // the centre row, and the cut toward zero takes the row above.
    EXPECT_EQ(PointOnCircle(100, 100, 50, kCirclePi), (TracePoint{50, 99}));
}

TEST(Circle, SmallControlsGetNoNegativeRadius) {
    // Sizes too small for a circle still get a radius of at least 1 and a square whose sides
    // aren't crossed. Whether there is anything to draw is a separate question, answered by
    // Drawable.
    for (const auto& [w, h] : {std::pair{0, 0}, {50, 400}, {141, 141}, {142, 142}, {70000, 70000}}) {
        const CircleGeometry g = LayoutCircle(w, h);
        EXPECT_GE(g.r, 1) << w;
        EXPECT_LE(g.square.left, g.square.right);
    }
    EXPECT_FALSE(LayoutCircle(141, 141).Drawable());
    EXPECT_TRUE(LayoutCircle(142, 142).Drawable());
}

// A sample index runs from 0 to the count, and its time is cut down to a whole record. Index 3 of
// 86400 over 1000000 seconds falls at 34.7 and gives 34.
TEST(Circle, TraceSamplesSpreadWholeIntervalsOverTheTurn) {
    EXPECT_EQ(TraceSampleCount(0, 3600, 10), 360);
    EXPECT_EQ(TraceSampleCount(0, 9, 10), 0);    // less than one interval: no trace
    EXPECT_EQ(TraceSampleCount(0, 3600, 0), 0);  // no interval
    EXPECT_EQ(TraceSampleCount(0, 1000000, 1), kMaxTraceSamples);
    EXPECT_EQ(TraceSampleTime(0, 360, 0, 3600, 10), 0);
    EXPECT_EQ(TraceSampleTime(360, 360, 0, 3600, 10), 3600);
    // An index past the count is held to the end of the period.
    EXPECT_EQ(TraceSampleTime(400, 360, 0, 3600, 10), 3600);
    EXPECT_EQ(TraceSampleTime(3, 86400, 0, 1000000, 1), 34);  // 34.7 records cut to 34
    // Sampling starts at twelve o'clock and goes clockwise, so the angle falls: a quarter of the
    // way round it has dropped from half pi to 0.
    EXPECT_DOUBLE_EQ(TraceSampleAngle(0, 4), kCircleHalfPi);
    EXPECT_DOUBLE_EQ(TraceSampleAngle(1, 4), 0);
    // The value is a fraction of the scale, held to 0 to 1. It spans from an inner circle at a
    // tenth of the radius to the rim: 20 + 0.5 * 180 = 110.
    EXPECT_EQ(TraceRadius(2, 200), 200);
    EXPECT_EQ(TraceRadius(-1, 200), 20);
    EXPECT_EQ(TraceRadius(0.5, 200), 110);
}

// The rings' scale, as the screen and the printout both take it.
TEST(Circle, RingScaleComesFromTheChannelTheChartsOwnRangeOrPercent) {
    // Value-initialised, so fields not set below are zero; the last channel's range therefore
    // starts at 0.
    auto config = std::make_unique<_tagDevConfig>();
    config->Chnl[3].RangeLo = -50;
    config->Chnl[3].RangeHi = 150;
    config->Chnl[3].Dot = 2;
    config->Chnl[4].RangeLo = -3;
    config->Chnl[4].RangeHi = 2;
    config->Chnl[4].Dot = 2;
    config->Chnl[4].Exponent = 1;
    config->Chnl[kMaxChannels - 1].RangeHi = 7;
    struct Case {
        int circleType, scaleType, selected;
        CircleScale expected;
        const char* lowLabel;
    };
    const Case cases[] = {
        {0, 0, 3, {.low = -50, .high = 150, .decimals = 2, .labelChannel = 3}, "-50.00"},
        {0, 1, 4, {.low = -3, .high = 2, .decimals = 0, .exponent = 1, .labelChannel = 4}, "1.0E-3"},
        {0, 0, 500, {.low = 0, .high = 7, .decimals = 0, .labelChannel = kMaxChannels - 1}, "0"},  // held to the block
        {1, 1, 3, {.low = 10, .high = 20, .decimals = 3}, "10.000"},
        {1, 0, 3, {.low = 0, .high = 100, .decimals = 1, .percentSign = true}, "0.0%"},
    };
    // With CircleType 0 the selected channel's range is used, whatever ScaleType says. With
    // CircleType 1, ScaleType 1 takes the definition's own 10 to 20 and ScaleType 0 takes 0 to 100
    // percent. A channel with an exponent loses its decimals: its Dot of 2 becomes 0.
    for (const Case& c : cases) {
        const _tagCircleDef def{.CircleType = c.circleType, .ScaleType = c.scaleType, .Lo = 10, .Hi = 20, .Chnl = {}};
        const CircleScale scale = RingScale(*config, def, c.selected);
        EXPECT_EQ(scale.low, c.expected.low) << c.circleType << c.scaleType;
        EXPECT_EQ(scale.high, c.expected.high);
        EXPECT_EQ(scale.decimals, c.expected.decimals);
        EXPECT_EQ(scale.exponent, c.expected.exponent);
        EXPECT_EQ(scale.percentSign, c.expected.percentSign);
        EXPECT_EQ(scale.labelChannel, c.expected.labelChannel);
        const std::vector<double> rings = scale.Rings();
        // Fatal, because front() below needs a ring to exist.
        ASSERT_GE(rings.size(), 2u);
        EXPECT_EQ(scale.Label(rings.front()), c.lowLabel);
        // The two limits land exactly on the ends of the span, here 180 pixels from the inner
        // circle to the rim.
        EXPECT_EQ(scale.Offset(scale.low, 180), 0.0f);
        EXPECT_EQ(scale.Offset(scale.high, 180), 180.0f);
    }
    // Equal limits give no rings (each would lie on the inner circle).
    EXPECT_TRUE((CircleScale{.low = 5, .high = 5}).Rings().empty());
    // A range of zero width must give a plain 0 instead of the result of dividing by it.
    EXPECT_EQ((CircleScale{.low = 5, .high = 5}).Offset(5, 180), 0.0f);
}

TEST(Circle, TimeLabelsAreCentredOnTheirSpokes) {
    // No characters means no shift, so the anchor sits right on the spoke, 30 pixels outside the
    // rim: 230 - (200 + 30) = 0.
    const CircleLabel twelve = TimeLabel(230, 230, 200, 0, 0, 0, 43200);
    EXPECT_EQ(twelve.anchor, (TracePoint{230, 0}));
    EXPECT_EQ(twelve.rotationDegrees, 0);
    // Spoke 3 of 12 is a quarter of 43200 seconds, 10800. The anchor is where the text begins, so
    // it lies back along the arc by half the text's width.
    const CircleLabel three = TimeLabel(230, 230, 200, 3, 10, 0, 43200);
    EXPECT_EQ(three.time, 10800);
    EXPECT_EQ(three.rotationDegrees, 90);
    // Half of 10 characters of 6 pixels is an arc of 30 pixels at radius 230.
    EXPECT_NEAR(three.anchor.x, 230 + 230 * std::cos(30.0 / 230), 1);
    EXPECT_NEAR(three.anchor.y, 230 - 230 * std::sin(30.0 / 230), 1);
    // On the left side the text is turned the other way, by -90 degrees.
    EXPECT_EQ(TimeLabel(230, 230, 200, 9, 0, 0, 43200).rotationDegrees, -90);
}

// Holds the zone for the life of each test. With an offset of 5:30, cutting a time to a UTC hour
// would give a local half hour, so these tests tell the two apart.
class HalfHourZone : public ::testing::Test {
protected:
    testing_support::ScopedTimeZone zone{"Asia/Kolkata"};  // UTC+5:30
};

// Labels thinned to what fits a small chart.
TEST(Circle, TimeLabelsAreThinnedToWhatTheCircleHolds) {
    struct Case {
        int r, textWidth, step;
    };
    // Twelve labels stand 30 pixels outside the rim: an arc of 2 pi (r + 30) / 12
    // between neighbours, and 8 pixels between texts.
    const Case cases[] = {{250, 114, 1}, {110, 114, 2}, {80, 114, 3}, {60, 114, 3},
                          {40, 114, 4},  {20, 114, 6},  {1, 114, 12}, {250, 5000, 12}};
    // Radius 110 gives an arc of 73 pixels, too little for 114 + 8, so every second label stays.
    // Radius 20 gives 26 pixels: five steps would be enough, but 5 doesn't divide 12, so the step
    // is 6. A text that fits nowhere ends at 12, a single label.
    for (const Case& c : cases) EXPECT_EQ(TimeLabelStep(c.r, c.textWidth), c.step) << c.r << " " << c.textWidth;
    // A step that divides 12 keeps the gap across twelve o'clock as wide as the others.
    EXPECT_EQ(12 % TimeLabelStep(60, 114), 0);
}

TEST(Circle, RingLabelsKeepATextHeightApart) {
    struct Case {
        const char* name;
        std::vector<float> offsets;
        std::vector<bool> shown;
    };
    const Case cases[] = {
        {"room for all", {0, 20, 40, 60}, {true, true, true, true}},
        {"every other", {0, 10, 20, 30, 40}, {true, false, true, false, true}},
        {"every third", {0, 5, 10, 15, 20}, {true, false, false, true, false}},
        {"none", {}, {}},
    };
    // With a height of 14 and rings 10 apart, the label at 10 is too close to the one at 0 and the
    // label at 20 is far enough. With rings 5 apart the next one shown is at 15, and the one at 20
    // is again too close.
    for (const Case& c : cases) EXPECT_EQ(ShownRingLabels(c.offsets, 14), c.shown) << c.name;
}

// The anchor is the corner the text turns about, clockwise. At 180 degrees it becomes the bottom
// right corner: 100 - 60 = 40 and 50 - 14 = 36.
TEST(Circle, ALabelsBoxFollowsItsTurn) {
    CircleLabel label;
    label.anchor = {100, 50};
    label.rotationDegrees = 0;
    EXPECT_EQ(LabelBox(label, 60, 14), (Rect{100, 50, 160, 64}));
    label.rotationDegrees = 90;  // the text runs downwards, its height to the left
    EXPECT_EQ(LabelBox(label, 60, 14), (Rect{86, 50, 100, 110}));
    label.rotationDegrees = 180;
    EXPECT_EQ(LabelBox(label, 60, 14), (Rect{40, 36, 100, 50}));
}

TEST_F(HalfHourZone, LiveTurnsStartOnLocalHours) {
    // 2024-03-01 10:45:00 local is 05:15:00 UTC.
    const Time last = 1709270100;
    const Time localMidnight = last - (10 * 3600 + 45 * 60);
    struct Case {
        int revolution;
        Time start, end;
    };
    // Turns last 1, 4, 8, 12 and 24 hours and are counted from local midnight, not from the latest
    // record. At 10:45 the 4-hour turn is the third of the day, 8 to 12, and the 8-hour one is the
    // second, 8 to 16.
    const Case cases[] = {
        {0, localMidnight + 10 * 3600, localMidnight + 11 * 3600},
        {1, localMidnight + 8 * 3600, localMidnight + 12 * 3600},
        {2, localMidnight + 8 * 3600, localMidnight + 16 * 3600},
        {3, localMidnight, localMidnight + 12 * 3600},
        {4, localMidnight, localMidnight + 24 * 3600},
    };
    for (const Case& c : cases) {
        const TimeRange period = RevolutionPeriod(last, c.revolution);
        EXPECT_EQ(period.start, c.start) << c.revolution;
        EXPECT_EQ(period.end, c.end) << c.revolution;
    }
}

TEST_F(HalfHourZone, TheBackgroundIsRepaintedWhenANewTurnStarts) {
    CircleState state;
    state.SetData(3, 0, 0);
    const Time last = 1709270100;
    // The first call has no earlier turn to compare with and so asks for the background. The turn
    // is one hour until SetRevolution is called, so 10:59 is still in it and 11:00 starts the
    // next.
    EXPECT_TRUE(state.LiveRefresh(last));
    EXPECT_FALSE(state.LiveRefresh(last + 1));
    EXPECT_FALSE(state.LiveRefresh(last + 14 * 60));  // 10:59
    EXPECT_TRUE(state.LiveRefresh(last + 15 * 60));   // 11:00
    state.RequestBackground();
    // One second later the turn is the same, so this repaint comes from the request alone.
    EXPECT_TRUE(state.LiveRefresh(last + 15 * 60 + 1));
    state.SetRevolution(4);
    EXPECT_TRUE(state.LiveRefresh(last + 15 * 60 + 2));
    EXPECT_EQ(state.end() - state.start(), 86400);
}

// The count must fit in 8 bits. Channels beyond it are marked shown as well, so the state never
// limits a list, only the count or the size of the block.
_tagDevConfig ConfigWithChannels(int count) {
    _tagDevConfig config{};
    config.ChannelCount = static_cast<uint8_t>(count);
    for (auto& channel : config.Chnl) channel.State = kChannelShown;
    return config;
}

TEST(CircleChannels, ListsAreHeldToTheBlock) {
    // The count of 255 is more than the 200 channels a list may hold; both modes must stop there
    // and not read past the block.
    const _tagDevConfig config = ConfigWithChannels(255);
    _tagCircleDef def{};
    def.CircleType = 1;
    for (int& flag : def.Chnl) flag = 1;
    CircleState state;
    state.SetData(255, 0, 3600);
    state.BuildChannelList(config, def);
    EXPECT_EQ(state.Channels().size(), 200u);
    def.CircleType = 0;
    state.BuildChannelList(config, def);
    EXPECT_EQ(state.Channels().size(), 200u);
}

TEST(CircleChannels, OneChannelModeListsShownChannelsAndSelectsFromTheLegend) {
    _tagDevConfig config = ConfigWithChannels(5);
    config.Chnl[1].State = kChannelHidden;
    _tagCircleDef def{};
    CircleState state;
    state.SetData(5, 0, 3600);
    state.SetClient({0, 0, 600, 400});
    state.BuildChannelList(config, def);
    // The list holds channel numbers, and the hidden channel 1 leaves no empty row in the legend.
    EXPECT_EQ(state.Channels(), (std::vector<int>{0, 2, 3, 4}));
    EXPECT_EQ(state.SelectedChannel(), 0);
    const Rect legend = state.LegendArea();
    // A press 3 pixels into the third row picks the list's entry 2, which is channel 3. Taking the
    // row number as the channel would wrongly give 2.
    EXPECT_TRUE(state.PressLeft(legend.left + 5, 2 * kLegendRowHeight + 3, 0).relayout);
    EXPECT_EQ(state.SelectedChannel(), 3);
    // The several-channels mode ignores legend clicks.
    EXPECT_FALSE(state.PressLeft(legend.left + 5, 3, 1).relayout);
    EXPECT_EQ(state.SelectedChannel(), 3);
    // No channel shown: an empty legend.
    for (auto& channel : config.Chnl) channel.State = kChannelHidden;
    state.BuildChannelList(config, def);
    EXPECT_TRUE(state.Channels().empty());
    EXPECT_EQ(state.VisibleLegendRows(), 0);
}

TEST(CircleChannels, CursorsFollowPressesAndDragsInsideTheCircle) {
    CircleState state;
    state.SetData(1, 0, 14400);
    state.SetClient({0, 0, 600, 500});
    EXPECT_FALSE(state.CursorsShown());
    // The centre is 300, 250, so this press is at three o'clock, a quarter of 14400 seconds. A
    // press sets cursor A, and the drag that follows moves only cursor B.
    EXPECT_TRUE(state.PressLeft(450, 250, 0).cursorsMoved);
    EXPECT_NEAR(static_cast<double>(state.CursorATime()), 3600, 1);
    EXPECT_TRUE(state.DragTo(300, 400).cursorsMoved);
    EXPECT_NEAR(static_cast<double>(state.CursorBTime()), 7200, 1);
    EXPECT_NEAR(static_cast<double>(state.CursorATime()), 3600, 1);
    // This point is about 376 pixels from the centre, well past the rim.
    EXPECT_FALSE(state.DragTo(590, 10).cursorsMoved);  // outside: the cursors stay
    EXPECT_NEAR(static_cast<double>(state.CursorBTime()), 7200, 1);
    // Turning the wheel hides the cursors until they are asked for again.
    state.Wheel(-120);
    EXPECT_FALSE(state.CursorsShown());
    state.ShowCursors();
    EXPECT_TRUE(state.CursorsShown());
}

}  // namespace
}  // namespace views

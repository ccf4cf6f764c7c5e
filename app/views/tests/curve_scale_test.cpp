/*
 * Checks how values become positions on a curve scale and how the scale itself is ticked and
 * labelled. A normaliser, chosen from the view and the channel, turns a value into a fraction, and
 * FractionToY turns a fraction into a pixel row. Ticks and labels come from a ScaleSpec, built for
 * the main scale or for an auxiliary one.
 */
#include "views/model/curve_scale.h"

#include <gtest/gtest.h>

#include "aux_scale.h"

#include <cmath>
#include <limits>

namespace views {
namespace {

using views_test::AuxScale;

_tagChnlInfo Channel(double lo, double hi, uint8_t exponent = 0) {
    _tagChnlInfo info{};
    info.RangeLo = lo;
    info.RangeHi = hi;
    info.Exponent = exponent;
    return info;
}

TEST(CurveScale, AChannelBelongsToTheFirstEnabledScaleThatServesIt) {
    _tagViewDef view{};
    view.AuxScale[0] = AuxScale(0, 3, 0);
    view.AuxScale[1] = AuxScale(1, 3, 0);
    view.AuxScale[2] = AuxScale(1, 3, 0);
    EXPECT_EQ(BoundAuxScale(view, 3), 1);
    // The entry left zeroed has Type 0, which would name channel 0, but it is not enabled and so
    // must not match.
    EXPECT_EQ(BoundAuxScale(view, 0), -1);
}

TEST(CurveScale, FractionsByScale) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        int mainType;
        double mainLo, mainHi;
        _tagChnlInfo channel;
        bool onAux;
        double value;
        double fraction;  // NaN: no point
    };
    // On the vacuum scale from -2 to 2 the value 10 has log10 1, so (1 + 2) / 4 = 0.75; an
    // exponent channel already holds the 1 and skips the logarithm. In the last case the distance
    // between the limits overflows to infinity, and dividing by it could give NaN.
    const Case cases[] = {
        {"percent: own range", 0, 0, 0, Channel(0, 200), false, 50, 0.25},
        {"value scale", 1, 10, 30, Channel(0, 200), false, 15, 0.25},
        {"value scale, equal limits", 1, 30, 30, Channel(0, 200), false, 15, 0},
        {"unknown type is a percentage", 9, 10, 30, Channel(0, 200), false, 50, 0.25},
        {"vacuum: log10 against exponents", 2, -2, 2, Channel(0, 1), false, 10, 0.75},
        {"vacuum: zero has no point", 2, -2, 2, Channel(0, 1), false, 0, nan},
        {"vacuum: negative has no point", 2, -2, 2, Channel(0, 1), false, -3, nan},
        {"vacuum: exponent channel is linear", 2, -2, 2, Channel(0, 1, 1), false, 1, 0.75},
        {"vacuum: equal limits", 2, 1, 1, Channel(0, 1), false, 1000, 0},
        {"auxiliary scale", 1, 0, 1, Channel(0, 1), true, 60, 0.5},
        {"limits too far apart for a double: fraction 0", 1, -1e308, 1e308, Channel(0, 1), false, 1e308, 0},
    };
    for (const Case& c : cases) {
        _tagViewDef view{};
        view.MainScaleType = c.mainType;
        view.MainScaleLo = c.mainLo;
        view.MainScaleHi = c.mainHi;
        // Placed in entry 2 but bound to channel 5, the channel asked for below: (60 - 20) / (100
        // - 20) = 0.5, where the main scale would give 60.
        if (c.onAux) view.AuxScale[2] = AuxScale(1, 5, 0, 20, 100, 0);
        const auto fraction = NormaliserFor(view, c.channel, 5).Fraction(c.value);
        if (std::isnan(c.fraction)) {
            EXPECT_FALSE(fraction.has_value()) << c.what;
        } else {
            ASSERT_TRUE(fraction.has_value()) << c.what;
            EXPECT_NEAR(*fraction, c.fraction, 1e-12) << c.what;
        }
    }
}

TEST(CurveScale, RowsAreCutTowardZeroAndHeldWithinInts) {
    EXPECT_EQ(FractionToY(0, 94, 88), 94);
    EXPECT_EQ(FractionToY(1, 94, 88), 6);
    EXPECT_EQ(FractionToY(0.5, 94, 88), 50);
    EXPECT_EQ(FractionToY(0.999, 94, 88), 6);  // 6.088 cut to 6
    // The row is limited while still a double, since converting one that does not fit an int is
    // undefined. NaN takes the bottom row.
    EXPECT_EQ(FractionToY(1e300, 94, 88), -10000000);
    EXPECT_EQ(FractionToY(-1e300, 94, 88), 10000000);
    EXPECT_EQ(FractionToY(std::numeric_limits<double>::quiet_NaN(), 94, 88), 94);
}

TEST(CurveScale, PercentScaleLabelsZeroToHundredWithASign) {
    const ScaleSpec spec = MainScaleSpec(_tagViewDef{});
    // Five pixels stay free at each end, so 210 pixels leave 200 for ten intervals, 20 pixels
    // each.
    const std::vector<ScaleTick> ticks = ScaleTicks(spec, 210, false);
    ASSERT_EQ(ticks.size(), 11u);
    EXPECT_EQ(ticks.front().y, 205);
    EXPECT_EQ(ticks.back().y, 5);
    EXPECT_TRUE(ticks.front().labelled);
    EXPECT_TRUE(ticks.back().labelled);
    EXPECT_TRUE(ticks[1].labelled);  // 20 pixels from the one below
    EXPECT_EQ(ScaleLabel(spec, 100), "100%");
    EXPECT_EQ(ScaleLabel(spec, 0), "0%");
}

TEST(CurveScale, CrowdedTicksAreShortAndUnlabelled) {
    const ScaleSpec spec = MainScaleSpec(_tagViewDef{});
    // 60 pixels for 11 ticks: 5 pixels apart.
    const std::vector<ScaleTick> left = ScaleTicks(spec, 60, false);
    ASSERT_EQ(left.size(), 11u);
    int labelled = 0;
    for (const ScaleTick& tick : left) labelled += tick.labelled;
    EXPECT_EQ(labelled, 6);  // every second tick: 10 pixels from the last labelled one
    // The right scale must label both its ends. The top label is at y 5, so labels between have to
    // stay at 15 or lower down to keep ten pixels from it.
    const std::vector<ScaleTick> right = ScaleTicks(spec, 60, true);
    EXPECT_TRUE(right.front().labelled && right.back().labelled);
    for (size_t i = 1; i + 1 < right.size(); ++i) {
        if (right[i].labelled) {
            EXPECT_GE(right[i].y, 15);
        }
    }
}

TEST(CurveScale, ManualGridAndEqualLimits) {
    EXPECT_EQ(ScaleTickValues(1, 0, 0, 10, false), (std::vector<double>{0, 10}));  // at least one interval
    // Four intervals make five ticks, both limits included.
    EXPECT_EQ(ScaleTickValues(1, 4, 0, 10, false), (std::vector<double>{0, 2.5, 5, 7.5, 10}));
    ScaleSpec flat;
    flat.lo = flat.hi = 5;
    for (const ScaleTick& tick : ScaleTicks(flat, 100, false)) EXPECT_EQ(tick.y, 95);  // all at fraction 0
}

TEST(CurveScale, AuxiliaryScaleTakesTheLogFlagOfItsChannel) {
    _tagViewDef view{};
    view.AuxScale[1] = AuxScale(1, 2, 0, -3, 3, 2);
    view.AuxGride[1] = {.Type = 1, .Num = 6};
    _tagDevConfig config{};
    config.ChannelCount = 3;
    // The flag is looked up through the scale's Type, here channel 2, and not through the scale's
    // own index 1.
    config.Chnl[2].Exponent = 1;
    ScaleSpec spec = AuxScaleSpec(view, 1, config);
    EXPECT_TRUE(spec.log);
    EXPECT_EQ(spec.decimals, 2);
    EXPECT_EQ(spec.gridNum, 6);
    // On a log scale the value is itself the exponent, so the two decimals appear after the E.
    EXPECT_EQ(ScaleLabel(spec, 2), "1.0E+2.00");
    // Type 250 lies beyond ChannelCount, so it must be checked before Chnl is indexed; the scale
    // then counts as linear.
    view.AuxScale[1].Type = 250;  // a channel the block does not hold
    EXPECT_FALSE(AuxScaleSpec(view, 1, config).log);
}

}  // namespace
}  // namespace views

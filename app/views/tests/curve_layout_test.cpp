/*
 * Checks how the client area is divided between strip, plot, time band and scales.
 * ArrangeAuxScales first sorts the enabled scales of a view into left and right, and LayoutCurve
 * then takes 68 pixels from a side for each of them.
 */
#include "views/model/curve_layout.h"

#include <gtest/gtest.h>

#include "aux_scale.h"

namespace views {
namespace {

using views_test::AuxScale;

// The index j runs on through both loops, so left scales fill the first entries and right ones
// follow. Callers keep the sum at four or less.
_tagViewDef ViewWithScales(int left, int right) {
    _tagViewDef view{};
    int j = 0;
    for (int i = 0; i < left; ++i, ++j) view.AuxScale[j] = AuxScale(1, j, 0);
    for (int i = 0; i < right; ++i, ++j) view.AuxScale[j] = AuxScale(1, j, 1);
    return view;
}

TEST(CurveLayout, EachAuxiliaryScaleMovesThePlotEdgeOnItsSide) {
    const Rect client{0, 0, 800, 600};
    for (int left = 0; left <= 4; ++left) {
        for (int right = 0; left + right <= 4; ++right) {
            const AuxScaleSlots positions = ArrangeAuxScales(ViewWithScales(left, right));
            ASSERT_EQ(positions.left.size(), static_cast<size_t>(left));
            ASSERT_EQ(positions.right.size(), static_cast<size_t>(right));
            const CurveLayout layout = LayoutCurve(client, positions);
            // One left and two right scales give a plot from x 136 to 800 - 136 = 664. The main
            // scale always takes the first 68 pixels.
            EXPECT_EQ(layout.plot, (Rect{68 * left + 68, 105, 800 - 68 * right, 570})) << left << right;
            EXPECT_EQ(layout.strip, (Rect{68 * left + 68, 0, 800 - 68 * right, 100})) << left << right;
            EXPECT_EQ(layout.Offset(), 68 * left + 68);
            EXPECT_EQ(layout.TimeBand(), (Rect{68 * left + 68, 570, 800 - 68 * right, 600}));
            EXPECT_EQ(layout.LeftScales(), (Rect{0, 105, 68 * left + 68, 570}));
            EXPECT_EQ(layout.RightScales(), (Rect{800 - 68 * right, 105, 800, 570}));
        }
    }
}

TEST(CurveLayout, DisabledScalesTakeNoRoomAndPositionsKeepScaleOrder) {
    _tagViewDef view{};
    view.AuxScale[0] = AuxScale(1, 0, 1);
    view.AuxScale[1] = AuxScale(0, 0, 0);
    view.AuxScale[2] = AuxScale(1, 0, 0);
    // Side 7 counts as right, just as 1 does.
    view.AuxScale[3] = AuxScale(1, 0, 7);
    const AuxScaleSlots positions = ArrangeAuxScales(view);
    EXPECT_EQ(positions.left, (std::vector<int>{2}));
    EXPECT_EQ(positions.right, (std::vector<int>{0, 3}));
}

TEST(CurveLayout, ASmallWindowLeavesEmptyPartsNeverInvertedOnes) {
    // Plain arithmetic would put the left edge at 204 and the right one at 50 - 136 = -86, so the
    // widths must be held at zero.
    const CurveLayout layout = LayoutCurve({0, 0, 50, 40}, ArrangeAuxScales(ViewWithScales(2, 2)));
    EXPECT_EQ(layout.plot.Width(), 0);
    EXPECT_EQ(layout.plot.Height(), 0);
    EXPECT_GE(layout.strip.Width(), 0);
    EXPECT_GE(layout.TimeBand().Width(), 0);
}

}  // namespace
}  // namespace views

// The bar page's grid: groups, the display index, cells and the bar's fill.
#include <gtest/gtest.h>

#include <memory>

#include "views/live/bar_grid.h"

namespace {

using namespace views;

std::unique_ptr<_tagDevConfig> ConfigWith(int channels, int rows, int columns) {
    auto config = std::make_unique<_tagDevConfig>();
    *config = {};
    config->ChannelCount = static_cast<uint8_t>(channels);
    config->BarRows = static_cast<uint8_t>(rows);
    config->BarColumns = static_cast<uint8_t>(columns);
    for (int channel = 0; channel < channels; ++channel) config->Chnl[channel].State = kChannelShown;
    return config;
}

TEST(BarGrid, GroupsOfShownChannels) {
    struct Case {
        int shown, rows, columns, groups;
    };
    for (const Case c : {Case{3, 2, 4, 1}, Case{8, 2, 4, 1}, Case{9, 2, 4, 2}, Case{17, 2, 4, 3}, Case{0, 2, 4, 1}}) {
        const auto config = ConfigWith(c.shown, c.rows, c.columns);
        const BarGrid grid = BarGridOf(*config);
        EXPECT_EQ(BarGroupCount(static_cast<int>(BarDisplayIndex(*config).size()), grid.GroupSize()), c.groups)
            << c.shown;
    }
}

TEST(BarGrid, AZeroGridFieldCountsAsOneSoNothingDividesByZero) {
    const auto config = ConfigWith(2, 0, 0);
    const BarGrid grid = BarGridOf(*config);
    EXPECT_EQ(grid.rows, 1);
    EXPECT_EQ(grid.columns, 1);
    EXPECT_EQ(BarCells(grid, BarDisplayIndex(*config), 2, 0, 400, 300, BarFontHeight(grid, 400, 300), 0).size(), 1u);
}

TEST(BarGrid, TheIndexHoldsShownChannelsInOrder) {
    auto config = ConfigWith(5, 2, 2);
    config->Chnl[1].State = kChannelHidden;
    config->Chnl[3].State = kListOnlyChannelShown;
    EXPECT_EQ(BarDisplayIndex(*config), (std::vector<int>{0, 2, 4}));
}

TEST(BarGrid, TheSecondGroupOfNineShowsOneBarAtTheFirstCell) {
    const auto config = ConfigWith(9, 2, 4);
    const BarGrid grid = BarGridOf(*config);
    const auto index = BarDisplayIndex(*config);
    const auto first = BarCells(grid, index, 9, 0, 800, 400, 12, 15);
    const auto second = BarCells(grid, index, 9, 1, 800, 400, 12, 15);
    ASSERT_EQ(first.size(), 8u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].channel, 8);
    EXPECT_EQ(second[0].row, 0);
    EXPECT_EQ(second[0].column, 0);
    // A group that no longer exists shows nothing.
    EXPECT_TRUE(BarCells(grid, index, 9, 2, 800, 400, 10, 12).empty());
    // Cell (1, 3) of 200 x 200 cells: the box a third of the column wide, in its middle third.
    const BarCell& last = first.back();
    EXPECT_EQ(last.box.left, 3 * 200 + 200 / 3);
    EXPECT_EQ(last.box.Width(), 200 / 3);
    EXPECT_EQ(last.box.top, 200 + 200 / 12);
    EXPECT_EQ(last.box.Height(), 200 - 200 / 4);
    EXPECT_EQ(last.inner, last.box.Deflated(3, 3));
    // The limits' strips are a line of the base font high (15 for a font 12
    // high), and the value starts below the low one: no text cuts another.
    EXPECT_EQ(last.highStrip.bottom, last.box.top - 2);
    EXPECT_EQ(last.highStrip.Height(), 15);
    EXPECT_EQ(last.lowStrip.top, last.box.bottom + 2);
    EXPECT_EQ(last.lowStrip.Height(), 15);
    EXPECT_EQ(last.valueRect.top, last.lowStrip.bottom);
    EXPECT_EQ(last.valueRect.bottom, 2 * 200 - 2);
}

TEST(BarGrid, TheFillFollowsTheFractionClamped) {
    const Rect inner{0, 10, 20, 110};
    struct Case {
        bool valid;
        double fraction;
        int top;
    };
    for (const Case c : {Case{true, 0.5, 60}, Case{true, 1.7, 10}, Case{true, -0.3, 110}, Case{false, 0.5, 110},
                         Case{true, std::numeric_limits<double>::quiet_NaN(), 110}}) {
        EXPECT_EQ(BarFillTop(inner, c.valid, c.fraction), c.top) << c.fraction;
    }
}

}  // namespace

/*
 * Checks the state behind the cursor value table without any widget. One test scrolls through the
 * shown channels and then hides some of them; the other turns cursor times into record numbers and
 * differences, using the first time and the interval given to SetData.
 */
#include "views/model/cursor_values.h"

#include <gtest/gtest.h>

namespace views {
namespace {

TEST(CursorValues, EveryShownChannelCanBeScrolledIntoView) {
    _tagDevConfig config{};
    config.ChannelCount = 10;
    for (int i = 0; i < 10; ++i) config.Chnl[i].State = i < 3 ? kChannelHidden : kChannelShown;
    CursorValuesState state;
    state.Update(config);
    ASSERT_TRUE(state.ScrollNeeded());
    // Seven channels are shown and six rows fit, so the first row stops at 7 - 6 = 1 however often
    // LineDown is called.
    EXPECT_EQ(state.MaxPosition(), 7);
    for (int i = 0; i < 5; ++i) state.LineDown();
    EXPECT_EQ(state.FirstRow(), 1);
    // Rows from the first row are shown channels: the last one is channel 9.
    const std::vector<int>& shown = state.ShownChannels();
    EXPECT_EQ(shown[state.FirstRow() + 5], 9);
    state.Track(100);
    EXPECT_EQ(state.FirstRow(), 1);
    state.LineUp();
    state.LineUp();
    EXPECT_EQ(state.FirstRow(), 0);

    // Fewer shown channels than fit bring the table back to the top.
    state.Track(1);
    for (int i = 3; i < 6; ++i) config.Chnl[i].State = kChannelHidden;
    state.Update(config);
    EXPECT_FALSE(state.ScrollNeeded());
    EXPECT_EQ(state.FirstRow(), 0);
}

TEST(CursorValues, RecordAndTimeDifferences) {
    CursorValuesState state;
    state.SetData(1000, 5000, 10);
    struct Case {
        Time a, b;
        const char* records;
        const char* time;
    };
    // Seconds are divided by the interval and cut: 3661 / 10 gives 366 records. Hours do not roll
    // over into days.
    const Case cases[] = {
        {1200, 1200, "0", "0:00:00"},
        {1000, 4661, "366", "1:01:01"},
        {4661, 1000, "-366", "-1:01:01"},
        {1000, 1000 + 90000, "9000", "25:00:00"},
    };
    for (const Case& c : cases) {
        state.SetCursors(c.a, c.b);
        EXPECT_EQ(state.RecordDifferenceText(), c.records);
        EXPECT_EQ(state.TimeDifferenceText(), c.time);
    }
    EXPECT_EQ(state.RecordNumberText(1000), "1");
    // Record numbers start at 1: 95 / 10 is cut to 9, and one is added.
    EXPECT_EQ(state.RecordNumberText(1095), "10");
    state.SetData(1000, 5000, 0);
    EXPECT_EQ(state.RecordNumberText(1095), "");  // no interval: no record numbers
    EXPECT_EQ(state.RecordDifferenceText(), "");
}

}  // namespace
}  // namespace views

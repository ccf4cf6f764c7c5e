/*
 * Checks the data list's layout, scrolling and selection arithmetic on plain numbers, without a
 * window. A test gives SetData the channel count, record interval and time span, and calls Layout
 * with a rectangle and a config block before it asks about widths, borders, bars or clicks. The
 * row checks hinge on the top time, which scrolling, ShowTime, SetTimeRange and LiveRefresh move.
 * Following the newest record is a separate state that a click ends and reaching the end of the
 * range restores.
 */
#include "views/model/data_list_state.h"

#include <gtest/gtest.h>

#include <cstring>

namespace views {
namespace {

constexpr Time kFirst = 50000;
constexpr int kInterval = 10;

// Value-initialisation zeroes the block, so fields a test leaves alone are 0. The whole channel
// array is made shown and named, whatever the count, so that a test can use any count without
// filling more entries.
_tagDevConfig Config(int channels) {
    _tagDevConfig config{};
    config.ChannelCount = static_cast<uint8_t>(channels);
    for (auto& channel : config.Chnl) {
        channel.State = kChannelShown;
        std::strcpy(channel.Name, "AI");
    }
    return config;
}

TEST(DataList, RowsAndTimes) {
    DataListState list;
    list.SetData(4, kInterval, kFirst, kFirst + 990);
    list.SetRowStep(2);
    // Row 2 is the first record row and carries the top time, kFirst + 200. With two records a
    // row, each row spans 20: row 3 is at +220 and row 0 counts back to +160.
    list.SetTimeRange(kFirst + 200, kFirst + 200);
    struct Case {
        int64_t row;
        Time t;
    };
    // Rows beyond the data are held to its ends: row 100 would be 200 + 98 * 20 = 2160 after
    // kFirst but gives the last record at 990.
    for (const Case& c : {Case{2, kFirst + 200}, Case{3, kFirst + 220}, Case{0, kFirst + 160}, Case{100, kFirst + 990},
                          Case{-100, kFirst}}) {
        EXPECT_EQ(list.TimeOfRow(c.row), c.t) << c.row;
    }
    EXPECT_EQ(list.RowOfTime(kFirst + 200), 2);
    // A time inside a row's span belongs to that row: (239 - 200) / 20 rounds down to 1, so row 2
    // + 1.
    EXPECT_EQ(list.RowOfTime(kFirst + 239), 3);
    EXPECT_EQ(list.RowOfTime(kFirst + 180), 1);
    EXPECT_EQ(list.SequenceNumber(kFirst), 1);
    // Numbers count records from 1 and ignore the row step: 220 / 10 + 1 = 12.
    EXPECT_EQ(list.SequenceNumber(kFirst + 220), 12);
    list.SetRowStep(0);
    EXPECT_EQ(list.RowStep(), 1);
}

TEST(DataList, ColumnWidths) {
    _tagDevConfig config = Config(4);
    config.Chnl[0].Exponent = 1;                             // short name: 280 * 0.3
    std::strcpy(config.Chnl[1].Name, "A much longer name");  // 18 bytes: (18 + 2) * 20 * 0.3
    config.Chnl[2].State = kListOnlyChannelHidden;
    config.Chnl[3].State = kChannelNeverListed;
    DataListState list;
    list.SetData(4, kInterval, kFirst, kFirst + 990);
    list.Layout({0, 0, 800, 400}, &config);
    EXPECT_EQ(list.Width(0), 60);
    EXPECT_EQ(list.Width(1), 165);
    EXPECT_EQ(list.Width(2), 84);
    EXPECT_EQ(list.Width(3), 120);
    // Channel n sits in column n + 2, after two fixed columns. Hidden channel 2 keeps a width, so
    // a zero width alone does not tell which columns are left out.
    EXPECT_EQ(list.Width(4), 120);
    EXPECT_EQ(list.Width(5), 0);
    EXPECT_EQ(list.Width(6), kListEndColumnWidth);
    // Hidden and never-listed channels have no column; the end column closes the walk.
    const auto columns = list.VisibleColumns(config, 100000);
    // Two fixed columns, channels 0 and 1, and the end column, whose index 6 gives channel number
    // 4.
    ASSERT_EQ(columns.size(), 5u);
    EXPECT_EQ(columns[2].Channel(), 0);
    EXPECT_EQ(columns[3].Channel(), 1);
    EXPECT_EQ(columns[4].Channel(), 4);
    EXPECT_EQ(columns[3].left, 60 + 165 + 84);
    // Scrolled one channel right, the next shown channel follows the time column.
    list.HorizontalScroll(ScrollAction::LineForward, 0);
    EXPECT_EQ(list.VisibleColumns(config, 100000)[2].Channel(), 1);
    EXPECT_EQ(list.VisibleColumns(config, 100000)[2].left, 225);
}

TEST(DataList, CountsBeyondTheBlockAreHeldToIt) {
    const _tagDevConfig config = Config(255);
    DataListState list;
    list.SetData(255, kInterval, kFirst, kFirst + 990);
    EXPECT_EQ(list.channels(), 200);
    list.Layout({0, 0, 800, 400}, &config);
    // Two fixed columns and 200 channels put the end column at index 202.
    EXPECT_EQ(list.Width(202), kListEndColumnWidth);
    list.HorizontalScroll(ScrollAction::Track, 1000);
    EXPECT_EQ(list.FirstVisibleChannel(), 199);
    // The hover test walks every border without leaving the widths.
    EXPECT_EQ(list.HoverBorder(-1, 10, config), -1);
    EXPECT_EQ(list.HoverBorder(5000, 10, config), -1);
}

TEST(DataList, ResizingHoldsAColumnAtFivePixels) {
    const _tagDevConfig config = Config(2);
    DataListState list;
    list.SetData(2, kInterval, kFirst, kFirst + 990);
    list.Layout({0, 0, 800, 400}, &config);
    // The border lies at 60 + 165 = 225, the sum of the two fixed widths.
    EXPECT_EQ(list.HoverBorder(225, 10, config), 1);  // the time column's right border
    list.PressLeft(225, 10, false, &config);
    ASSERT_TRUE(list.Resizing());
    // The width changes by the distance from the press: 165 + (265 - 225) = 205. Back at x = 0 it
    // would be -60, hence the floor of 5.
    list.ResizeTo(265, 10);
    EXPECT_EQ(list.Width(1), 205);
    list.ResizeTo(0, 10);
    EXPECT_EQ(list.Width(1), 5);
    list.ReleaseLeft();
    EXPECT_FALSE(list.Resizing());
    EXPECT_EQ(list.SelectionStart(), 0);  // a press in the header selects nothing
}

TEST(DataList, ScrollBarsAndPositions) {
    const _tagDevConfig config = Config(2);
    DataListState fits;
    fits.SetData(2, kInterval, kFirst, kFirst + 50);
    fits.Layout({0, 0, 800, 400}, &config);
    EXPECT_FALSE(fits.VerticalBarNeeded());
    // The bottom 16 pixels go to the horizontal bar; a vertical bar takes another 16 on the right,
    // as in the larger case below.
    EXPECT_EQ(fits.Drawing(), (Rect{0, 0, 800, 384}));

    // 100000 records: the bar's range stops at 32767 and the position never
    // passes it.
    DataListState big;
    big.SetData(2, 1, kFirst, kFirst + 100000);
    big.Layout({0, 0, 800, 400}, &config);
    ASSERT_TRUE(big.VerticalBarNeeded());
    EXPECT_EQ(big.Drawing(), (Rect{0, 0, 784, 384}));
    EXPECT_EQ(big.VerticalRange(), kListMaxScroll);
    big.PressLeft(10, 100, false, nullptr);  // a click stops following
    EXPECT_FALSE(big.follow());
    big.ScrollDown(50000);
    // 50000 of the 100000 steps is half the range, and 32767 / 2 rounds down to 16383.
    EXPECT_EQ(big.VerticalPosition(), kListMaxScroll / 2);
    EXPECT_FALSE(big.follow());
    big.ScrollDown(1000000);
    EXPECT_EQ(big.VerticalPosition(), kListMaxScroll);
    EXPECT_EQ(big.TopTime(), kFirst + 100000);
    EXPECT_TRUE(big.follow());  // the end of the range resumes following
    big.VerticalScroll(ScrollAction::Track, kListMaxScroll / 4);
    // One bar unit covers about three records (100000 / 32767), so a tracked position cannot name
    // an exact record; the tolerance allows for that.
    EXPECT_NEAR(static_cast<double>(big.TopTime() - kFirst), 25000, 5);
    big.VerticalScroll(ScrollAction::PageBack, 0);
    EXPECT_NEAR(static_cast<double>(big.TopTime() - kFirst), 24900, 5);
}

TEST(DataList, SelectionAndPageOperations) {
    const _tagDevConfig config = Config(2);
    DataListState list;
    list.SetData(2, kInterval, kFirst, kFirst + 9990);
    list.Layout({0, 0, 800, 400}, &config);
    // Rows are 20 pixels high, so y = 103 is row 5, the fourth record: (5 - 2) * 10 = 30.
    list.PressLeft(300, 5 * 20 + 3, false, &config);
    EXPECT_EQ(list.SelectionStart(), kFirst + 30);
    list.PressLeft(300, 2 * 20 + 3, true, &config);  // shift-click above the anchor
    EXPECT_EQ(list.SelectionStart(), kFirst + 30);
    EXPECT_EQ(list.SelectionEnd(), kFirst);
    // The end may lie before the start, since the start is the anchor; the low and high rows give
    // the two in screen order.
    EXPECT_EQ(list.SelectionLowRow(), 2);
    EXPECT_EQ(list.SelectionHighRow(), 5);
    EXPECT_TRUE(list.DragSelection(8 * 20));
    EXPECT_EQ(list.SelectionEnd(), kFirst + 60);

    list.ShowTime(kFirst + 20);  // fewer than five rows after the first record
    EXPECT_EQ(list.TopTime(), kFirst);
    list.ShowTime(kFirst + 500);
    // The shown time is placed five rows below the top: 500 - 5 * 10 = 450.
    EXPECT_EQ(list.TopTime(), kFirst + 450);
    list.SetTimeRange(kFirst - 100, kFirst + 40);
    EXPECT_EQ(list.SelectionStart(), kFirst - 100);
    // SelectionStart returns the time as it was set, while GetSelectionStart holds it to the first
    // record.
    EXPECT_EQ(list.GetSelectionStart(), kFirst);
    EXPECT_EQ(list.TopTime(), kFirst);
    list.SelectAll();
    EXPECT_EQ(list.SelectionEnd(), kFirst + 9990);
}

TEST(DataList, LiveRefreshKeepsTheNewestRecordInViewWhileFollowing) {
    const _tagDevConfig config = Config(2);
    DataListState list;
    list.SetData(2, kInterval, kFirst, kFirst + 9990);
    list.Layout({0, 0, 800, 416}, &config);  // 20 rows
    list.LiveRefresh(kFirst, kFirst + 10000);
    EXPECT_EQ(list.SelectionStart(), kFirst + 10000);
    // The 416 pixels less the 16 of the bar hold rows 0 to 19. The newest record lands in row 18,
    // which is 16 records below the top row 2.
    EXPECT_EQ(list.TopTime(), kFirst + 10000 - 16 * kInterval);
    EXPECT_EQ(list.RowOfTime(kFirst + 10000), 18);  // the next-to-last full row
    list.PressLeft(10, 100, false, &config);
    const Time top = list.TopTime();
    list.LiveRefresh(kFirst, kFirst + 10010);
    EXPECT_EQ(list.TopTime(), top);
    EXPECT_EQ(list.last(), kFirst + 10010);
}

TEST(DataList, NoIntervalListsNothing) {
    const _tagDevConfig config = Config(2);
    DataListState list;
    // An interval of 0 would be a divisor in the row arithmetic, so the list must count as empty
    // and scrolling must still return.
    list.SetData(2, 0, kFirst, kFirst + 990);
    list.Layout({0, 0, 800, 400}, &config);
    EXPECT_FALSE(list.HasData());
    EXPECT_FALSE(list.VerticalBarNeeded());
    list.ScrollDown(10);
    list.VerticalScroll(ScrollAction::Track, 5);
    EXPECT_EQ(list.RowOfTime(kFirst + 500), kListHeaderRows);
}

}  // namespace
}  // namespace views

// The overall display's pages, cells and colours.
#include <gtest/gtest.h>

#include "views/live/view_all_layout.h"

namespace {

using namespace views;

_tagViewAllParam Param(int rows = 6, int columns = 6) {
    return {
        .NumH = rows, .NumV = columns, .ValClr = 0xFFFFFF, .ValAlmClr = 0x00FFFF, .BKClr = 6052956, .BKAlmClr = 255};
}

TEST(ViewAllLayout, PagesAndTheStrip) {
    struct Case {
        int shown, pages;
        bool strip;
    };
    for (const Case c :
         {Case{0, 0, false}, Case{1, 1, false}, Case{36, 1, false}, Case{37, 2, true}, Case{73, 3, true}}) {
        const ViewAllLayout layout(Param(), c.shown, 1, 1200, 800);
        EXPECT_EQ(layout.PageCount(), c.pages) << c.shown;
        EXPECT_EQ(layout.PageStrip().Height() > 0, c.strip) << c.shown;
        EXPECT_EQ(layout.CellArea().top, c.strip ? 50 : 0);
    }
}

TEST(ViewAllLayout, PageTwoOfThirtySevenHoldsOneCellAtTheFirstSlot) {
    const ViewAllLayout layout(Param(), 37, 2, 1200, 800);
    EXPECT_EQ(layout.CurrentPage(), 2);
    EXPECT_FALSE(layout.SlotOf(35).has_value());
    EXPECT_EQ(layout.SlotOf(36), 0);
    EXPECT_EQ(layout.Cell(0).left, 0);
    EXPECT_EQ(layout.Cell(0).top, 50);
    EXPECT_EQ(layout.Cell(35).right, 1200);
    EXPECT_EQ(layout.Cell(35).bottom, 800);
}

TEST(ViewAllLayout, APageBeyondThePagesBecomesTheFirst) {
    EXPECT_EQ(ViewAllLayout(Param(), 37, 3, 1200, 800).CurrentPage(), 1);
}

TEST(ViewAllLayout, ButtonsChooseTheirPage) {
    const ViewAllLayout layout(Param(), 80, 1, 1200, 800);
    EXPECT_EQ(layout.PageButton(2).left, 110);
    EXPECT_EQ(layout.PageAt(150, 25), 2);
    EXPECT_EQ(layout.PageAt(250, 25), 3);
    EXPECT_FALSE(layout.PageAt(95, 25).has_value()) << "between the buttons";
    EXPECT_FALSE(layout.PageAt(150, 300).has_value()) << "below the strip";
}

TEST(ViewAllLayout, OutOfRangeGridsAreClamped) {
    EXPECT_EQ(ViewAllLayout(Param(0, 25), 10, 1, 100, 100).CellsPerPage(), 20);
}

TEST(ViewAllLayout, AlarmResultsTurnTheCellToTheAlarmColours) {
    const _tagViewAllParam param = Param();
    for (int alarm = 0; alarm <= 6; ++alarm) {
        const CellColours single = ColoursOfCell(param, alarm, false, 0x123456);
        const CellColours multi = ColoursOfCell(param, alarm, true, 0x123456);
        const bool alarmed = alarm <= 3;
        EXPECT_EQ(single.alarmed, alarmed) << alarm;
        EXPECT_EQ(single.background, alarmed ? 255u : 6052956u) << alarm;
        EXPECT_EQ(multi.background, alarmed ? 255u : 0x123456u) << alarm;
        EXPECT_EQ(single.value, alarmed ? 0x00FFFFu : 0xFFFFFFu) << alarm;
    }
}

}  // namespace

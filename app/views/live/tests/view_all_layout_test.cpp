// The overall display's pages, cells and colours.
#include <gtest/gtest.h>

#include "views/live/text_colour.h"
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

// The cell's texts keep the colours they are given where those read, on the
// default grey and red too; on a background they would vanish in (white,
// yellow, an instrument's light colour) they turn dark, and a stale value's
// grey reads as well.
TEST(ViewAllLayout, TheCellsTextsReadOnAnyBackground) {
    struct Case {
        uint32_t background, value;
        bool alarm;
        uint32_t expectedValue, expectedText;
    };
    const Case cases[] = {
        {6052956, 0xFFFFFF, false, 0xFFFFFF, 0xFFFFFF},   // the defaults: white on grey
        {6052956, 0xFFFFFF, true, 0xFFFFFF, 0xFFFFFF},    // white on the default alarm red
        {0xFFFFFF, 0xFFFFFF, false, 0x000000, 0x000000},  // a white background
        {0x00FFFF, 0xFFFFFF, false, 0x000000, 0x000000},  // yellow
        {0xFFFFFF, 0x0000FF, false, 0x0000FF, 0x000000},  // a red value on white reads
        {0x000000, 0x000000, false, 0xFFFFFF, 0xFFFFFF},  // black on black
        {0x800000, 0x00FFFF, false, 0x00FFFF, 0xFFFFFF},  // yellow on navy
    };
    for (const Case& c : cases) {
        _tagViewAllParam param = Param();
        param.BKClr = static_cast<int>(c.background);
        param.ValClr = static_cast<int>(c.value);
        param.ValAlmClr = static_cast<int>(c.value);
        const CellColours colours = ColoursOfCell(param, c.alarm ? 3 : 6, false, 0);
        const uint32_t background = c.alarm ? 255u : c.background;
        EXPECT_EQ(colours.background, background);
        EXPECT_EQ(colours.value, c.expectedValue) << std::hex << c.background << " " << c.value;
        EXPECT_EQ(colours.text, c.expectedText) << std::hex << c.background;
        EXPECT_GE(ContrastRatio(colours.staleValue, background), kReadableContrast) << std::hex << c.background;
    }
    // Multi-device mode: the instrument's own colour, white included.
    const CellColours white = ColoursOfCell(Param(), 6, true, 0xFFFFFF);
    EXPECT_EQ(white.text, 0x000000u);
    EXPECT_EQ(white.value, 0x000000u);
}

}  // namespace

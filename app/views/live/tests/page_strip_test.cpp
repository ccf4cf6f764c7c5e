// The overall display's page strip: the buttons at their pitch where they
// fit; arrows and a run of buttons that follows the current page where not,
// so that every page is reachable at any count and width.
#include <gtest/gtest.h>

#include "views/live/page_strip.h"
#include "views/live/view_all_layout.h"

namespace {

using namespace views;

Rect StripOf(int width) { return {0, 0, width, kPageStripHeight}; }

TEST(PageStrip, ButtonsThatFitStandAtTheirPitchWithoutArrows) {
    const PageStrip strip(StripOf(1200), 3, 1);
    EXPECT_FALSE(strip.Scrolls());
    EXPECT_TRUE(strip.PreviousArrow().Width() == 0 && strip.NextArrow().Width() == 0);
    EXPECT_EQ(strip.Button(1), (Rect{10, 10, 90, 39}));
    EXPECT_EQ(strip.Button(2).left, 110);
    EXPECT_EQ(strip.At(150, 25)->page, 2);
    EXPECT_EQ(strip.At(250, 25)->page, 3);
    EXPECT_FALSE(strip.At(95, 25).has_value()) << "between the buttons";
    EXPECT_FALSE(strip.At(150, 300).has_value()) << "below the strip";
    EXPECT_FALSE(strip.At(350, 25).has_value()) << "after the last button";
    // Twelve buttons fill 1200 pixels exactly; a thirteenth does not fit.
    EXPECT_FALSE(PageStrip(StripOf(1200), 12, 1).Scrolls());
    EXPECT_TRUE(PageStrip(StripOf(1200), 13, 1).Scrolls());
    EXPECT_FALSE(PageStrip(Rect{}, 5, 1).At(10, 10).has_value()) << "no strip";
}

TEST(PageStrip, ManyPagesScrollARunOfButtonsBetweenTwoArrows) {
    struct Case {
        int width, pages, run;
    };
    // 256 instruments on the default grid make about 35 pages.
    for (const Case c :
         {Case{1600, 35, 15}, Case{1200, 35, 11}, Case{640, 35, 5}, Case{300, 35, 2}, Case{150, 35, 1}}) {
        const PageStrip strip(StripOf(c.width), c.pages, 1);
        ASSERT_TRUE(strip.Scrolls()) << c.width;
        EXPECT_EQ(strip.Run(), c.run) << c.width;
        EXPECT_FALSE(strip.CanScrollBack());
        EXPECT_TRUE(strip.CanScrollOn());
        EXPECT_EQ(strip.At(strip.PreviousArrow().left + 1, 25)->kind, StripHit::Previous);
        EXPECT_EQ(strip.At(strip.NextArrow().right - 1, 25)->kind, StripHit::Next);
        // Every shown button lies between the arrows, apart from each other.
        for (int page = strip.FirstShown(); page <= strip.LastShown(); ++page) {
            const Rect button = strip.Button(page);
            EXPECT_GE(button.left, strip.PreviousArrow().right) << c.width << " page " << page;
            EXPECT_LE(button.right, strip.NextArrow().left) << c.width << " page " << page;
            if (button.Width() > 0) {
                EXPECT_EQ(strip.At(button.left, 25)->page, page);
            }
        }
        EXPECT_EQ(strip.Button(strip.LastShown() + 1), Rect{}) << "a page out of the run has no button";

        // Stepping through with the arrows reaches the last page, and back.
        int first = 1;
        int steps = 0;
        while (PageStrip(StripOf(c.width), c.pages, first).CanScrollOn() && steps++ < c.pages)
            first = PageStrip(StripOf(c.width), c.pages, first).ScrolledBy(c.run);
        const PageStrip end(StripOf(c.width), c.pages, first);
        EXPECT_EQ(end.LastShown(), c.pages) << c.width;
        EXPECT_EQ(end.Run(), c.run) << "the last run is a whole one";
        EXPECT_TRUE(end.CanScrollBack());
        EXPECT_EQ(end.ScrolledBy(-c.pages), 1);
    }
}

TEST(PageStrip, TheRunFollowsTheCurrentPageAndIsHeldToThePages) {
    const PageStrip strip(StripOf(640), 35, 10);  // pages 10 to 14
    ASSERT_EQ(strip.LastShown(), 14);
    EXPECT_EQ(strip.FirstShowing(12), 10) << "already shown: no move";
    EXPECT_EQ(strip.FirstShowing(15), 11) << "one past the run: one step";
    EXPECT_EQ(strip.FirstShowing(9), 9);
    EXPECT_EQ(strip.FirstShowing(35), 31);
    EXPECT_EQ(strip.FirstShowing(1), 1);
    EXPECT_EQ(PageStrip(StripOf(640), 35, 99).FirstShown(), 31) << "beyond the pages";
    EXPECT_EQ(PageStrip(StripOf(640), 35, -3).FirstShown(), 1);
    // Widening the window shows more of the pages, never past the last.
    EXPECT_EQ(PageStrip(StripOf(1600), 35, 31).FirstShown(), 21);
    EXPECT_FALSE(PageStrip(StripOf(4000), 35, 31).Scrolls());
    EXPECT_EQ(PageStrip(StripOf(4000), 35, 31).FirstShown(), 1);
}

}  // namespace

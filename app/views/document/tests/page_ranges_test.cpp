// What travels between the pages when the user changes tabs, and the texts'
// number patterns.
#include <gtest/gtest.h>

#include "views/document/document_texts.h"
#include "views/document/page_ranges.h"

namespace {

using namespace views;

TEST(PageRanges, TheRangeTravelsWithTheUserInAHistoryFile) {
    // The starts differ, 100 for the curve and 300 for the list, so a handed-on range shows which
    // page's it is.
    const PageRanges ranges{.curveVisible = {100, 200}, .listSelection = {300, 400}};
    struct Case {
        int from, to;
        std::optional<Time> list, curve, circle;
        bool rebuild;
    };
    // Leaving the curve hands on its visible range, leaving the list its selection. The circle has
    // no range among these inputs: on the way to the list the curve's 100 is passed, on the way to
    // the curve nothing. The rebuild flag is expected just where the circle is entered.
    const Case cases[] = {
        {kPageCurve, kPageList, 100, {}, {}, false},  {kPageList, kPageCurve, {}, 300, {}, false},
        {kPageCircle, kPageCurve, {}, {}, {}, false}, {kPageCurve, kPageCircle, {}, {}, 100, true},
        {kPageList, kPageCircle, {}, {}, 300, true},  {kPageCircle, kPageList, 100, {}, {}, false},
    };
    for (const Case& c : cases) {
        const PageHandOff handOff = HandOffRange(true, c.from, c.to, ranges);
        // Only the starts are compared; an empty expected value demands that no range was passed
        // to that page.
        EXPECT_EQ(handOff.toList ? std::optional<Time>(handOff.toList->start) : std::nullopt, c.list) << c.from << c.to;
        EXPECT_EQ(handOff.toCurve ? std::optional<Time>(handOff.toCurve->start) : std::nullopt, c.curve);
        EXPECT_EQ(handOff.toCircle ? std::optional<Time>(handOff.toCircle->start) : std::nullopt, c.circle);
        EXPECT_EQ(handOff.rebuildCircleChannels, c.rebuild);
    }
}

TEST(PageRanges, AOneInstantRangeLeavesTheCircleButRebuildsItsChannels) {
    const PageHandOff handOff =
        HandOffRange(true, kPageList, kPageCircle, {.curveVisible = {}, .listSelection = {300, 300}});
    EXPECT_FALSE(handOff.toCircle.has_value());
    EXPECT_TRUE(handOff.rebuildCircleChannels);
}

TEST(PageRanges, ALiveDocumentPassesNoRange) {
    // The same page change hands on a range in a history file; here the false first argument
    // withholds it.
    const PageHandOff handOff =
        HandOffRange(false, kPageCurve, kPageList, {.curveVisible = {1, 2}, .listSelection = {}});
    EXPECT_FALSE(handOff.toList.has_value());
}

TEST(DocumentTexts, NumbersGoIntoTheirPlaces) {
    EXPECT_EQ(FormatNumbers("%d小时%d分%d秒", {2, 5, 9}), "2小时5分9秒");
    // The %s and the unfilled %d stay in the text as they stand.
    EXPECT_EQ(FormatNumbers("第%d组 %s %d", {1}), "第1组 %s %d") << "no number for the second place";
}

}  // namespace

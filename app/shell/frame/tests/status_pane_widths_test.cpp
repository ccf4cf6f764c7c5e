// The status panes' widths as a table: the asked widths while they fit, the
// widest giving way first down to their texts, texts cut only when together
// they do not fit, and the width left over in the last pane.
#include "shell/frame/core/status_pane_widths.h"

#include <gtest/gtest.h>

#include <vector>

namespace frame {
namespace {

TEST(StatusPaneWidths, WidestGiveWayFirstAndTextsAreCutLast) {
    const std::vector<int> asked = {80, 300, 140, 390, 185, 1000};
    const std::vector<int> labels = {0, 70, 70, 70, 70, 56};    // the empty panes' captions
    const std::vector<int> file = {0, 150, 90, 330, 110, 140};  // a history file's texts
    struct Case {
        const char* what;
        std::vector<int> needed;
        int available;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"all fit: the last pane takes the rest", labels, 2200, {80, 300, 140, 390, 185, 1105}},
        {"exactly", labels, 2095, asked},
        // Level 232: the panes asking more give way to it, those whose text needs more keep their text.
        {"a narrower window", file, 1200, {80, 232, 140, 330, 185, 233}},
        // Every text whole; the empty message pane takes what is left.
        {"the window of the first start", file, 843, {23, 150, 90, 330, 110, 140}},
        {"texts do not fit: shares of them", file, 410, {0, 75, 45, 165, 55, 70}},
        {"nothing", file, 0, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StatusPaneWidths(asked, c.needed, c.available), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace frame

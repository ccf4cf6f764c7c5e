// Which closes ask before they go, and the save-before-exit hook.
#include <gtest/gtest.h>

#include "shell/frame/core/close_rules.h"

namespace frame {
namespace {

TEST(CloseRules, MainFrameAsksOnlyWhileAPortIsBusy) {
    EXPECT_EQ(MainFrameCloseQuestion(false, 0), CloseQuestion::None);
    EXPECT_EQ(MainFrameCloseQuestion(true, 0), CloseQuestion::None);
    EXPECT_EQ(MainFrameCloseQuestion(false, 1), CloseQuestion::StopSingle);
    EXPECT_EQ(MainFrameCloseQuestion(true, 3), CloseQuestion::StopAll);
}

TEST(CloseRules, ChildFrameTable) {
    struct Case {
        bool live, onlyView, multi;
        int busy;
        ChildClose expected;
    };
    const Case cases[] = {
        {false, true, false, 1, ChildClose::Close},  // a history file's frame asks nothing
        {true, false, false, 1, ChildClose::Close},  // another view of the live document remains
        {true, true, true, 1, ChildClose::ForgetLiveDocument},
        {true, true, false, 0, ChildClose::ForgetLiveDocument},
        {true, true, false, 1, ChildClose::AskStopSingle},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChildFrameClose(c.live, c.onlyView, c.multi, c.busy), c.expected)
            << c.live << c.onlyView << c.multi << c.busy;
    }
}

TEST(CloseRules, SaveBeforeExitRunsTheInstalledHook) {
    RunSaveBeforeExit();  // none installed: nothing
    int runs = 0;
    SetSaveBeforeExitHook([&runs] { ++runs; });
    RunSaveBeforeExit();
    EXPECT_EQ(runs, 1);
    SetSaveBeforeExitHook(nullptr);
    RunSaveBeforeExit();
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace frame

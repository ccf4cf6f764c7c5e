// The channel fragment's rules: a choice that names no channel is ignored, a
// step stops at either end, the channel shown follows a count that shrank,
// and a copy goes to the channels checked other than the one shown, nowhere
// when it is cancelled, never started or checked after it ended.
#include <gtest/gtest.h>

#include <string>

#include "channel_step.h"

namespace cfg {
namespace {

TEST(ChannelStep, ChoosesAndStepsWithinTheChannels) {
    ChannelStep steps;
    EXPECT_EQ(steps.Shown(0), 0);
    steps.Step(1, 0);  // no channel: nothing to step to
    EXPECT_EQ(steps.Shown(0), 0);
    steps.Select(3, 4);
    EXPECT_EQ(steps.Shown(4), 3);
    for (int index : {-1, 4}) {
        steps.Select(index, 4);
        EXPECT_EQ(steps.Shown(4), 3) << index;
    }
    steps.Step(1, 4);
    EXPECT_EQ(steps.Shown(4), 3);
    EXPECT_EQ(steps.Shown(2), 1);  // fewer channels now: the last one left
    steps.Step(-1, 2);
    EXPECT_EQ(steps.Shown(2), 0);
    steps.Step(-1, 2);
    EXPECT_EQ(steps.Shown(2), 0);
}

TEST(ChannelStep, CopiesGoToTheCheckedChannelsOtherThanTheOneShown) {
    ChannelStep steps;
    steps.Select(1, 4);
    EXPECT_TRUE(steps.FinishCopy(true, 1).empty());  // none started
    steps.Check(0, true);                            // not copying: no effect
    steps.StartCopy({0, 1, 2, 3});
    EXPECT_TRUE(steps.Copying());
    steps.Check(0, true);
    steps.Check(1, true);
    steps.Check(3, true);
    steps.Check(7, true);  // no such item
    steps.Check(3, false);
    EXPECT_EQ(steps.FinishCopy(true, 1), (std::vector<int>{0}));
    EXPECT_FALSE(steps.Copying());

    steps.StartCopy({0, 2});
    steps.CheckAll(true);
    EXPECT_TRUE(steps.FinishCopy(false, 1).empty());
    steps.StartCopy({0, 2});
    steps.CheckAll(true);
    steps.CheckAll(false);
    steps.Check(1, true);
    EXPECT_EQ(steps.FinishCopy(true, 1), (std::vector<int>{2}));
}

TEST(ChannelStep, ShowsTheSelectorAndTheListOnlyWhileCopying) {
    ChannelStep steps;
    const auto name = [](int c) { return "Channel" + std::to_string(c + 1); };
    const auto number = [](int c) { return std::to_string(c + 1); };
    PageView view;
    steps.Show(view, 1, 2, 0, name, number);
    EXPECT_EQ(view.at(1).selection, -1);
    EXPECT_EQ(view.count(2), 0u);

    view.clear();
    steps.Select(2, 3);
    steps.StartCopy({0, 1});
    steps.Check(1, true);
    steps.Show(view, 1, 2, 3, name, number);
    EXPECT_EQ(view.at(1).items, (std::vector<std::string>{"Channel1", "Channel2", "Channel3"}));
    EXPECT_EQ(view.at(1).selection, 2);
    EXPECT_EQ(view.at(2).items, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(view.at(2).checks, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace cfg

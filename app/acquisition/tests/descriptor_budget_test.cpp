// The start's budget of descriptors, without a line: which lines a start
// takes under a limit, and the limit it advises, which must start every line
// once the program is restarted under it, whichever menu the start came from.
#include <gtest/gtest.h>

#include <vector>

#include "acquisition/descriptor_budget.h"
#include "platform/open_files.h"

namespace acquisition_test {
namespace {

using acquisition::kDescriptorsPerLine;
using acquisition::kStoreWritesAtOnce;
using acquisition::LineToStart;

// `acquiring` lines that hold theirs, then `idle` lines of `instruments` each;
// `asked`: the line a port's own menu starts (-1: the main menu's, all).
std::vector<LineToStart> Lines(int acquiring, int idle, int instruments, int asked = -1) {
    std::vector<LineToStart> lines;
    for (int i = 0; i < acquiring + idle; ++i) {
        lines.push_back({.instruments = i < acquiring ? 0 : instruments,
                         .holdsLine = i < acquiring,
                         .asked = asked == -1 || asked == i});
    }
    return lines;
}

platform::DescriptorUse Under(long limit, int open) {
    return {.open = open, .limit = limit, .reserved = platform::ReservedDescriptors(limit)};
}

TEST(StartAdvice, TakesWholeLinesInOrderAndAdvisesTheLimitThatStartsEveryLineAfterARestart) {
    // The program's own descriptors besides its lines.
    constexpr int kBase = 16;
    struct Case {
        const char* what;
        std::vector<LineToStart> lines;
        platform::DescriptorUse use;
        int started;  // of the lines asked for
        int linesLeftOut;
        int instrumentsLeftOut;
        long limitForAll;
    } cases[] = {
        {"the menu, every line fits", Lines(0, 4, 2), Under(1024, kBase), 4, 0, 0, 0},
        {"the menu, two lines of four fit", Lines(0, 4, 2),
         Under(platform::LimitLeaving(kBase + kStoreWritesAtOnce + 2 * kDescriptorsPerLine + 1), kBase), 2, 2, 4,
         platform::LimitLeaving(kBase + kStoreWritesAtOnce + 4 * kDescriptorsPerLine)},
        {"the menu, lines that acquire take nothing more", Lines(2, 0, 2), Under(64, kBase + 4), 0, 0, 0, 0},
        {"the menu, 208 of 256 lines acquiring under 512", Lines(208, 48, 1), Under(512, kBase + 416), 0, 48, 48,
         platform::LimitLeaving(kBase + kStoreWritesAtOnce + 256 * kDescriptorsPerLine)},
        {"a port's own menu, 208 of 256 lines acquiring under 512", Lines(208, 48, 1, 250), Under(512, kBase + 416), 0,
         1, 1, platform::LimitLeaving(kBase + kStoreWritesAtOnce + 256 * kDescriptorsPerLine)},
        {"a port's own menu, its line fits", Lines(2, 2, 3, 3), Under(1024, kBase + 4), 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const acquisition::StartBudget budget = PlanStart(c.lines, c.use);
        ASSERT_EQ(budget.starts.size(), c.lines.size());
        int started = 0, holding = 0;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            started += budget.starts[i] && c.lines[i].asked && !c.lines[i].holdsLine;
            holding += c.lines[i].holdsLine;
            if (!c.lines[i].asked) EXPECT_FALSE(budget.starts[i]) << "line " << i << " was not asked for";
        }
        EXPECT_EQ(started, c.started);
        EXPECT_EQ(budget.linesLeftOut, c.linesLeftOut);
        EXPECT_EQ(budget.instrumentsLeftOut, c.instrumentsLeftOut);
        EXPECT_EQ(budget.limitForAll, c.limitForAll);
        if (budget.limitForAll == 0) continue;
        // Restarted under the advice, the main menu's start takes every line.
        std::vector<LineToStart> restarted = c.lines;
        for (LineToStart& line : restarted) line = {.instruments = 1, .holdsLine = false, .asked = true};
        const acquisition::StartBudget after =
            PlanStart(restarted, Under(budget.limitForAll, c.use.open - holding * kDescriptorsPerLine));
        EXPECT_EQ(after.linesLeftOut, 0) << "under the limit advised, " << budget.limitForAll;
        // And not a descriptor more than needed.
        const acquisition::StartBudget under =
            PlanStart(restarted, Under(budget.limitForAll - 1, c.use.open - holding * kDescriptorsPerLine));
        EXPECT_GT(under.linesLeftOut, 0) << "under one less than the limit advised";
    }
}

}  // namespace
}  // namespace acquisition_test

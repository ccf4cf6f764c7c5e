// The cells of a transfer: the host's or the transfer's own, both cleared at
// the start, and a cancel request honoured as the engine's rule says.
#include "transfer_cells.h"

#include <gtest/gtest.h>

namespace {

TEST(TransferCells, CancelFollowsTheEnginesRule) {
    const struct {
        cfg::CancelRule rule;
        int request;
        bool cancelled;
    } cases[] = {
        {cfg::CancelRule::kNever, 1, false},       {cfg::CancelRule::kWhenOne, 1, true},
        {cfg::CancelRule::kWhenOne, 2, false},     {cfg::CancelRule::kWhenNonZero, 2, true},
        {cfg::CancelRule::kWhenNonZero, 0, false},
    };
    for (const auto& c : cases) {
        std::atomic<int> progress{55};
        std::atomic<int> cancel{1};
        cfg::TransferCells cells(&progress, &cancel, c.rule);
        // A request made before the transfer started does not count.
        EXPECT_EQ(progress.load(), 0);
        EXPECT_FALSE(cells.Cancelled());
        cancel.store(c.request);
        EXPECT_EQ(cells.Cancelled(), c.cancelled) << int(c.rule) << " " << c.request;
        cells.Add(7);
        cells.Add(5);
        EXPECT_EQ(progress.load(), 12);
        cells.Complete();
        EXPECT_EQ(progress.load(), 100);
    }
    // Without the host's cells a transfer reports into its own.
    cfg::TransferCells own(nullptr, nullptr, cfg::CancelRule::kWhenOne);
    own.Add(3);
    EXPECT_FALSE(own.Cancelled());
}

}  // namespace

// The worker thread of a transfer: a cancel asked for before the plug-in's
// transfer starts (which clears the cancel cell) must still stop it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "transfer_runner.h"

namespace {

// Behaves as a plug-in transfer does: clears the cell when it starts, then
// works until cancelled or done.
int PluginLikeTransfer(std::atomic<int>* progress, std::atomic<int>* cancel) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    cancel->store(0);
    for (int step = 0; step < 500; ++step) {
        if (cancel->load()) return 2;
        progress->store(step / 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}

}  // namespace

TEST(TransferRunner, ACancelBeforeTheTransferClearsItsCellStillStopsIt) {
    cfghost::TransferRunner runner;
    ASSERT_TRUE(runner.Start(PluginLikeTransfer));
    runner.Cancel();  // before the transfer clears the cell
    EXPECT_EQ(runner.Collect(), 2);
    EXPECT_FALSE(runner.Running());
}

TEST(TransferRunner, KeepCancellingRaisesTheCellAgainWhilePolling) {
    cfghost::TransferRunner runner;
    ASSERT_TRUE(runner.Start(PluginLikeTransfer));
    runner.Cancel();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!runner.Finished() && std::chrono::steady_clock::now() < deadline) {
        runner.KeepCancelling();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(runner.Finished());
    EXPECT_EQ(runner.Collect(), 2);
}

TEST(TransferRunner, AnUncancelledTransferGivesItsResult) {
    cfghost::TransferRunner runner;
    ASSERT_TRUE(runner.Start([](std::atomic<int>* progress, std::atomic<int>*) {
        progress->store(100);
        return 0;
    }));
    EXPECT_EQ(runner.Collect(), 0);
    EXPECT_EQ(runner.Progress(), 100);
}

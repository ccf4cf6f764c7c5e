// Work spread over threads: every index once, whatever the thread count, and
// a failure reaches the caller after the others have finished.
#include "platform/parallel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(ParallelFor, RunsEveryIndexOnceOnAtMostTheThreadsAsked) {
    struct Case {
        int count;
        int threads;
    };
    for (const Case c : {Case{0, 4}, Case{1, 4}, Case{7, 1}, Case{8, 3}, Case{100, 8}, Case{5, 0}, Case{5, -2}}) {
        std::vector<std::atomic<int>> calls(static_cast<size_t>(c.count));
        std::mutex idsMutex;
        std::set<std::thread::id> ids;
        platform::ParallelFor(c.count, c.threads, [&](int i) {
            ++calls[static_cast<size_t>(i)];
            const std::lock_guard lock(idsMutex);
            ids.insert(std::this_thread::get_id());
        });
        for (const std::atomic<int>& n : calls) EXPECT_EQ(n.load(), 1) << c.count << " on " << c.threads;
        EXPECT_LE(static_cast<int>(ids.size()), std::max(c.threads, 1));
    }
    EXPECT_GE(platform::MachineThreads(), 1);
}

TEST(ParallelFor, AFailureIsThrownAfterEveryOtherCallRan) {
    std::atomic<int> done{0};
    EXPECT_THROW(platform::ParallelFor(20, 4,
                                       [&](int i) {
                                           if (i == 3) throw std::runtime_error("channel 3");
                                           ++done;
                                       }),
                 std::runtime_error);
    EXPECT_EQ(done.load(), 19);
}

// Work that splits its own work again finishes, however busy the kept
// threads are.
TEST(ParallelFor, NestedCallsFinish) {
    std::atomic<int> done{0};
    platform::ParallelFor(16, 16, [&](int) { platform::ParallelFor(16, 16, [&](int) { ++done; }); });
    EXPECT_EQ(done.load(), 256);
}

}  // namespace

// The fetch queue: first in, first out; a backlog beyond 10000 after a pop is
// handed back for release.
#include <gtest/gtest.h>

#include <vector>

#include "acquisition/fetch_queue.h"

namespace acquisition_test {
namespace {

using Queue = acquisition::MyMessageQueue<int>;

TEST(FetchQueue, TakesFromTheFront) {
    Queue queue;
    std::vector<int> discarded;
    EXPECT_FALSE(queue.Pop(&discarded).has_value());
    queue.Push(1);
    queue.Push(2);
    EXPECT_EQ(queue.Pop(&discarded), 1);
    EXPECT_EQ(queue.Pop(&discarded), 2);
    EXPECT_TRUE(discarded.empty());
}

TEST(FetchQueue, ABacklogBeyondTheCapIsDiscardedWhole) {
    for (const int waiting : {10000, 10001}) {
        Queue queue;
        for (int i = 0; i <= waiting; ++i) queue.Push(i);
        std::vector<int> discarded;
        EXPECT_EQ(queue.Pop(&discarded), 0);
        const bool cut = waiting > 10000;
        EXPECT_EQ(queue.Size(), cut ? 0u : 10000u) << waiting;
        EXPECT_EQ(discarded.size(), cut ? 10001u : 0u) << waiting;
        if (cut) {
            EXPECT_EQ(discarded.front(), 1);
        }
    }
}

}  // namespace
}  // namespace acquisition_test

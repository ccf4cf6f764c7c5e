// How a port paces the polls of one instrument: the reply wait it learns from
// the instrument's replies, and how a poll that got no answer slows the
// instrument's polls down to one try now and then until it answers again.
#include "acquisition/poll_pace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace acquisition_test {
namespace {

using acquisition::PollPace;
using acquisition::ReplyWaitBounds;
using std::chrono::milliseconds;

constexpr milliseconds kPeriod{500};
// A TCP link with its own 5 s and a port reply wait (CommSleep) of 20 ms.
constexpr ReplyWaitBounds kTcp{5020, 20};

TEST(PollPace, ATryWaitsFourTimesTheSlowestRecentReplyWithinTheLinksBounds) {
    const struct {
        const char* name;
        std::vector<int> replies;  // the slowest reply of each answered poll so far
        ReplyWaitBounds bounds;
        int wait;
    } cases[] = {
        {"no reply yet, none on the line either: the shortest wait", {}, kTcp, 200},
        {"fast replies: the shortest wait", {3, 5, 2}, kTcp, 200},
        {"the port's reply wait when longer", {3}, {600, 500}, 500},
        {"four times a slower reply", {150}, kTcp, 600},
        {"never beyond the link's own", {3000}, kTcp, 5020},
        {"the slowest recent one counts", {10, 300, 10, 10}, kTcp, 1128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PollPace pace(kPeriod);
        for (int reply : c.replies) pace.AfterPoll(true, reply, 5020);
        EXPECT_EQ(pace.ReplyWaitMs(c.bounds, 0), c.wait);
        EXPECT_EQ(pace.LearnedWaitMs(c.bounds), c.replies.empty() ? 0 : c.wait);
        EXPECT_EQ(pace.Tries(), 0);
        EXPECT_EQ(pace.Interval(), kPeriod);
    }
}

TEST(PollPace, ASlowReplyIsForgottenSlowly) {
    PollPace pace(kPeriod);
    pace.AfterPoll(true, 500, 5020);
    EXPECT_EQ(pace.ReplyWaitMs(kTcp, 0), 2000);
    int polls = 0;
    while (pace.ReplyWaitMs(kTcp, 0) > 200 && polls < 1000) {
        pace.AfterPoll(true, 5, 2000);
        ++polls;
    }
    EXPECT_GT(polls, 30) << "a reply that was slow once may be slow again soon";
    EXPECT_LT(polls, 200);
}

TEST(PollPace, AnInstrumentThatGaveNoAnswerIsAskedOnceNowAndThenUntilItAnswers) {
    PollPace pace(kPeriod);
    pace.AfterPoll(true, 4, 5020);
    pace.AfterPoll(false, -1, 200);
    EXPECT_TRUE(pace.NotAnswering());
    EXPECT_EQ(pace.Tries(), 1);
    EXPECT_EQ(pace.Interval(), milliseconds(2000));
    EXPECT_EQ(pace.ReplyWaitMs(kTcp, 0), 200) << "what its replies needed before";
    pace.AfterPoll(false, -1, 200);
    EXPECT_TRUE(pace.NotAnswering());

    pace.AfterPoll(true, 6, 200);
    EXPECT_FALSE(pace.NotAnswering());
    EXPECT_EQ(pace.Tries(), 0);
    EXPECT_EQ(pace.Interval(), kPeriod);

    PollPace slow(milliseconds(1000));
    slow.AfterPoll(false, -1, 200);
    EXPECT_EQ(slow.Interval(), milliseconds(4000)) << "four periods when that is longer";
    PollPace patient(kPeriod);
    patient.AfterPoll(false, -1, 1000);
    EXPECT_EQ(patient.Interval(), milliseconds(4000)) << "its tries hold at most a fifth of the line";
}

TEST(PollPace, AStopGivesAPollUnderWayTwiceItsSlowestReplyWithinBounds) {
    const struct {
        const char* name;
        std::vector<int> replies;  // negative: not answered
        int waitMs;
    } cases[] = {
        {"no reply yet", {}, 20},
        {"fast replies", {2, 3}, 20},
        {"twice a slower one", {30}, 60},
        {"never beyond 80 ms", {400}, 80},
        {"none while it does not answer", {5, -1}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PollPace pace(kPeriod);
        for (int reply : c.replies) pace.AfterPoll(reply >= 0, reply, 200);
        EXPECT_EQ(pace.StopWait(), milliseconds(c.waitMs));
    }
}

// An instrument that has not answered yet holds the line no longer than the
// instruments that answer wait for theirs, from its first poll on; on a line
// where none has answered, its first poll is short and the later ones find
// out whether it answers at all.
TEST(PollPace, AnInstrumentThatNeverAnsweredWaitsAsLongAsItsLineNeeds) {
    const struct {
        const char* name;
        int lineWaitMs;  // of the line's answering instruments; 0 none
        ReplyWaitBounds bounds;
        int firstMs;  // its first poll
        int laterMs;  // after a poll without an answer
    } cases[] = {
        {"the line answers", 300, kTcp, 300, 300},
        {"the line answers slower than the link allows", 9000, kTcp, 5020, 5020},
        {"nobody answers yet", 0, kTcp, 200, 5020},
        {"nobody answers yet, a long port reply wait", 0, {2100, 500}, 500, 2100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PollPace pace(kPeriod);
        EXPECT_EQ(pace.ReplyWaitMs(c.bounds, c.lineWaitMs), c.firstMs);
        EXPECT_LE(c.firstMs, std::max(c.lineWaitMs, PollPace::ShortestWaitMs(c.bounds)))
            << "its silent first try holds the line no longer than an answering one may wait";
        pace.AfterPoll(false, -1, c.firstMs);
        EXPECT_EQ(pace.ReplyWaitMs(c.bounds, c.lineWaitMs), c.laterMs);
        EXPECT_EQ(pace.LearnedWaitMs(c.bounds), 0);
    }
}

}  // namespace
}  // namespace acquisition_test

// How a port paces the polls of one instrument: the reply wait it learns from
// the instrument's replies, and how a poll that got no answer slows the
// instrument's polls down to one try now and then until it answers again.
#include "acquisition/poll_pace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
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
        for (int reply : c.replies) pace.AfterPoll(true, reply);
        EXPECT_EQ(pace.ReplyWaitMs(c.bounds, 0), c.wait);
        EXPECT_EQ(pace.LearnedWaitMs(c.bounds), c.replies.empty() ? 0 : c.wait);
        EXPECT_EQ(pace.Tries(), 0);
        EXPECT_EQ(pace.Interval(), kPeriod);
    }
}

TEST(PollPace, ASlowReplyIsForgottenSlowly) {
    PollPace pace(kPeriod);
    pace.AfterPoll(true, 500);
    EXPECT_EQ(pace.ReplyWaitMs(kTcp, 0), 2000);
    int polls = 0;
    while (pace.ReplyWaitMs(kTcp, 0) > 200 && polls < 1000) {
        pace.AfterPoll(true, 5);
        ++polls;
    }
    EXPECT_GT(polls, 30) << "a reply that was slow once may be slow again soon";
    EXPECT_LT(polls, 200);
}

TEST(PollPace, AnInstrumentThatGaveNoAnswerIsAskedOnceNowAndThenUntilItAnswers) {
    PollPace pace(kPeriod);
    pace.AfterPoll(true, 4);
    pace.AfterPoll(false, -1);
    EXPECT_TRUE(pace.NotAnswering());
    EXPECT_EQ(pace.Tries(), 1);
    EXPECT_EQ(pace.Interval(), milliseconds(2000));
    EXPECT_EQ(pace.ReplyWaitMs(kTcp, 0), 200) << "what its replies needed before";
    pace.AfterPoll(false, -1);
    EXPECT_TRUE(pace.NotAnswering());

    pace.AfterPoll(true, 6);
    EXPECT_FALSE(pace.NotAnswering());
    EXPECT_EQ(pace.Tries(), 0);
    EXPECT_EQ(pace.Interval(), kPeriod);

    PollPace slow(milliseconds(1000));
    slow.AfterPoll(false, -1);
    EXPECT_EQ(slow.Interval(), milliseconds(4000)) << "four periods when that is longer";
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
        for (int reply : c.replies) pace.AfterPoll(reply >= 0, reply);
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
        pace.AfterPoll(false, -1);
        EXPECT_EQ(pace.ReplyWaitMs(c.bounds, c.lineWaitMs), c.laterMs);
        EXPECT_EQ(pace.LearnedWaitMs(c.bounds), 0);
    }
}

// The room a line's answering instruments leave a try beginning now: how late
// each of their next polls may come and still make its record, less what
// their polls take.
TEST(LineRoom, IsTheLeastTimeTheAnsweringInstrumentsPollsMayWaitLessWhatTheyTake) {
    using acquisition::LineLoad;
    using acquisition::LineRoom;
    const struct {
        const char* name;
        std::vector<LineLoad> answering;
        LineRoom room;
    } cases[] = {
        {"none answers: no limit", {}, {0, LineRoom::kUnlimited, 1000}},
        {"polled twice a record, both due",
         {{kPeriod, 1000, 70, 240, 0}, {kPeriod, 1000, 60, 300, 0}},
         {300, 370, 1000}},
        {"their next polls due later",
         {{kPeriod, 1000, 70, 240, 200}, {kPeriod, 1000, 60, 300, 300}},
         {300, 570, 1000}},
        {"one polled once a record may not wait beyond its due",
         {{kPeriod, 1000, 70, 240, 300}, {milliseconds(1000), 1000, 60, 200, 100}},
         {240, -30, 1000}},
        {"polled every other record", {{milliseconds(2000), 1000, 60, 200, 0}}, {200, 940, 1000}},
        {"the shortest record interval counts",
         {{kPeriod, 5000, 60, 200, 0}, {kPeriod, 2000, 60, 200, 0}},
         {200, 1380, 2000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LineRoom room = acquisition::RoomOf(c.answering);
        EXPECT_EQ(room.waitMs, c.room.waitMs);
        EXPECT_EQ(room.slackMs, c.room.slackMs);
        EXPECT_EQ(room.recordMs, c.room.recordMs);
    }
}

// A due try of an instrument that does not answer waits for the line to be
// idle with room for the shortest wait, an interval (four periods, at least
// 2 s) at most; an answering one's poll never waits.
TEST(PollPace, ANotAnsweringInstrumentsTryWaitsForRoomOnTheLineAnIntervalAtMost) {
    constexpr ReplyWaitBounds kSerial{1800, 200};
    using acquisition::LineRoom;
    const struct {
        const char* name;
        bool answering;
        std::optional<LineRoom> idle;
        int overdueMs;
        bool begins;
    } cases[] = {
        {"answering, the line busy", true, std::nullopt, 0, true},
        {"the line busy", false, std::nullopt, 0, false},
        {"idle with room for the shortest try", false, LineRoom{240, 200, 1000}, 0, true},
        {"idle with less room", false, LineRoom{240, 150, 1000}, 1999, false},
        {"no room within an interval", false, LineRoom{240, 150, 1000}, 2000, true},
        {"the line busy for an interval", false, std::nullopt, 2000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PollPace pace(kPeriod);
        pace.AfterPoll(true, 60);
        if (!c.answering) pace.AfterPoll(false, -1);
        EXPECT_EQ(pace.BeginsNow(kSerial, c.idle, milliseconds(c.overdueMs)), c.begins);
    }
}

// The tries of an instrument that does not answer, on a serial line whose own
// reply time is 1800 ms, as the line's room allows them: a try that fits the
// room costs the line-mates nothing; one of the whole wait comes only as
// often as keeps what it may cost them under one record in 200.
TEST(PollPace, ANotAnsweringInstrumentsTriesHoldTheLineNoLongerThanItsRoomButNowAndThen) {
    constexpr ReplyWaitBounds kSerial{1800, 200};
    const struct {
        const char* name;
        int reply;  // its slowest reply while it answered (negative: it never did)
        int late;   // what came of it late after each try (negative: nothing)
        acquisition::LineRoom room;
        std::vector<int> waits;  // of its first tries
        int wholeAgain;          // the try that waits the whole wait again (0: none)
        milliseconds interval;   // from one try to the next
    } cases[] = {
        {"its wait fits: every try waits it", 60, -1, {240, 370, 1000}, {240, 240, 240}, 0, milliseconds(2000)},
        {"its wait longer: the room, and the whole wait once it answered late, then 400 s on",
         100,
         700,
         {240, 370, 1000},
         {370, 1800, 370},
         201,
         milliseconds(2000)},
        {"too late for any wait: the room only", 60, 3000, {240, 370, 1000}, {240, 370, 370}, 0, milliseconds(2000)},
        {"never answered: the line's wait, when it fits", -1, -1, {240, 370, 1000}, {240, 240}, 0, milliseconds(2000)},
        {"no room for the shortest wait: tries of the shortest, spaced by what they may cost",
         60,
         -1,
         {240, 100, 1000},
         {200, 200},
         0,
         // At most one record a try, once in 200 s.
         milliseconds(200000)},
        {"what it may cost counts in the shortest record interval",
         60,
         -1,
         {240, -50, 2000},
         {200, 200},
         0,
         milliseconds(400000)},
        {"none answers: the link's own time, no room to keep", -1, -1, {}, {1800, 1800}, 0, milliseconds(2000)},
    };
    // And a port reply wait longer than the room: the room all the same.
    constexpr ReplyWaitBounds kPatientPort{2300, 1000};
    PollPace patient(kPeriod);
    patient.AfterPoll(true, 60);
    patient.AfterPoll(false, -1);
    EXPECT_EQ(patient.BeginPoll(kPatientPort, {1000, 920, 1000}), 920);
    EXPECT_EQ(patient.Interval(), milliseconds(2000));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PollPace pace(kPeriod);
        if (c.reply >= 0) {
            pace.BeginPoll(kSerial, c.room);
            pace.AfterPoll(true, c.reply);
        }
        pace.BeginPoll(kSerial, c.room);
        pace.AfterPoll(false, -1);
        ASSERT_TRUE(pace.NotAnswering());
        std::vector<int> waits;
        int wholeAgain = 0;
        for (int n = 0; n < 300; ++n) {
            const int wait = pace.BeginPoll(kSerial, c.room);
            if (n < static_cast<int>(c.waits.size())) waits.push_back(wait);
            pace.AfterPoll(false, c.late);
            EXPECT_EQ(pace.Interval(), c.interval);
            EXPECT_EQ(pace.Tries(), 1);
            if (n > 2 && wait > c.room.slackMs && wholeAgain == 0 && c.room.slackMs >= 200) wholeAgain = n;
        }
        EXPECT_EQ(waits, c.waits);
        EXPECT_EQ(wholeAgain, c.wholeAgain);

        // Found again by a try it answers in time: its period, its whole wait.
        pace.BeginPoll(kSerial, c.room);
        pace.AfterPoll(true, 60);
        EXPECT_FALSE(pace.NotAnswering());
        if (c.late > kSerial.ownMs) continue;
        EXPECT_EQ(pace.Interval(), kPeriod);
        EXPECT_EQ(pace.BeginPoll(kSerial, c.room), pace.LearnedWaitMs(kSerial));
    }
}

// An instrument some of whose answers come later than the link's own reply
// time is asked as one that does not answer, though the link takes an answer
// of it now and then, until eight polls have seen none of them.
TEST(PollPace, AnInstrumentWhoseAnswersComeTooLateIsPacedUntilTheyComeInTimeAgain) {
    constexpr ReplyWaitBounds kSerial{1800, 200};
    constexpr acquisition::LineRoom kRoom{240, 370, 1000};
    PollPace pace(kPeriod);
    pace.BeginPoll(kSerial, kRoom);
    pace.AfterPoll(true, 60);
    ASSERT_FALSE(pace.Paced());

    pace.BeginPoll(kSerial, kRoom);
    pace.AfterPoll(true, 2500);
    EXPECT_FALSE(pace.NotAnswering());
    EXPECT_TRUE(pace.Paced());
    EXPECT_EQ(pace.Tries(), 1);
    EXPECT_EQ(pace.Interval(), milliseconds(2000));
    EXPECT_FALSE(pace.BeginsNow(kSerial, std::nullopt, milliseconds(0))) << "it waits for room too";
    EXPECT_EQ(pace.BeginPoll(kSerial, kRoom), kRoom.slackMs) << "its learned 1800 ms do not fit";
    pace.AfterPoll(true, 60);
    for (int n = 1; n < acquisition::kTooLatePolls; ++n) {
        EXPECT_TRUE(pace.Paced()) << n;
        pace.BeginPoll(kSerial, kRoom);
        pace.AfterPoll(true, 60);
    }
    EXPECT_FALSE(pace.Paced());
    EXPECT_EQ(pace.Interval(), kPeriod);
}

}  // namespace
}  // namespace acquisition_test

#pragma once
// How a port asks one of its instruments: how often, with how many tries and
// how long each try waits for its reply. All instruments of a port share one
// line, and while a try waits for a silent instrument nobody else on the line
// can be asked; so a silent instrument holds the line only as long as the
// others can spare:
//
// - A try that gets no answer at all is not followed by another in the same
//   poll (the next poll is the retry); a garbled answer is tried again.
// - A try waits for the reply four times as long as the instrument's slowest
//   recent reply took (its late answers too), never less than the port's
//   reply wait (its CommSleep) or kShortestReplyWaitMs, never longer than the
//   link's own reply time. Until it has answered in this acquisition, its
//   silent try holds the line no longer than the instruments of its line that
//   answer wait for theirs, its first poll too. (The answer it owes then
//   keeps off the next requests by itself: the link tells it apart, however
//   late it comes.) While none has answered, its first poll holds the line
//   for the shortest wait and its later ones wait the link's own time (a line
//   of slow instruments is found all the same).
// - After a poll that failed the instrument counts as not answering: it is
//   asked with one try until it answers again, once every
//   kNotAnsweringPeriods periods (at least every kNotAnsweringIntervalMs).
//   That try waits for the line to be idle with room for it (LineRoom), and
//   then holds the line no longer than that room (at least
//   kShortestReplyWaitMs, though the port's reply wait be longer), so that it
//   costs the answering instruments no record; the instrument is found again
//   as soon as it answers within it. Where the wait its answers need is
//   longer and an answer of it came late, within the link's own reply time,
//   one try in a while waits that whole wait, so that a slow instrument is
//   found all the same; where no room for the shortest try came within an
//   interval, the try waits that shortest. Either costly try comes only as
//   often as keeps what it may cost each answering instrument under one
//   record in kCostlyTryRecords.
// - An instrument whose answers came later than the link's own reply time
//   (no wait catches them) within its last kTooLatePolls polls is asked in
//   the same way, though the link takes an answer of it now and then (one
//   to an earlier try of the same request): it holds the line no longer than
//   its room, and its late answers cost the others nothing.
// - A stop of the instrument gives its poll under way twice its slowest
//   recent reply to end (kShortestStopWaitMs to kLongestStopWaitMs; none while
//   it does not answer) before that poll's waits are ended, so that the
//   window waits under 100 ms and a healthy poll's value is still saved.
//
// Pure logic; the port keeps one per acquiring instrument on its consumer
// thread.
#include <chrono>
#include <climits>
#include <optional>
#include <vector>

namespace acquisition {

inline constexpr int kShortestReplyWaitMs = 200;
inline constexpr int kReplyWaitMargin = 4;
inline constexpr int kNotAnsweringPeriods = 4;
inline constexpr int kNotAnsweringIntervalMs = 2000;
inline constexpr int kCostlyTryRecords = 200;
inline constexpr int kTooLatePolls = 8;
inline constexpr int kShortestStopWaitMs = 20;
inline constexpr int kLongestStopWaitMs = 80;

// The reply waits a port's link allows: its own (the longest) and the
// shortest a try may be given.
struct ReplyWaitBounds {
    int ownMs;
    int shortestMs;
};

// What the answering instruments of a line leave a paced one now.
struct LineRoom {
    static constexpr int kUnlimited = INT_MAX;
    // The longest wait their replies need; 0: none answers.
    int waitMs = 0;
    // How long a try beginning now may hold the line with each of their polls
    // still making its record: the least, among them, of the time until its
    // next poll is due and its margin (how late a poll of it may come and
    // lose no record), less what all their polls take of the line.
    int slackMs = kUnlimited;
    // Their shortest record interval: what a try longer than the slack may
    // cost them is counted in it.
    int recordMs = 1000;
};

// One answering instrument of a line, as its slack counts it.
struct LineLoad {
    std::chrono::milliseconds period;
    int recordMs;    // its record interval
    int pollMs;      // how long one of its polls holds the line
    int waitMs;      // the wait its replies need
    int untilDueMs;  // until its next poll is due (0: due)
};

// The room the answering instruments leave the others now. A poll that comes
// less than its record interval after the one before it adds no record, so
// it may come that much late; one of a period as long as the record interval
// may not come late at all.
LineRoom RoomOf(const std::vector<LineLoad>& answering);

class PollPace {
public:
    explicit PollPace(std::chrono::milliseconds period) : period_(period) {}

    // Whether its poll, due `overdue` ago, begins now, given the room of the
    // line if it is idle now (none while others' polls wait): always while it
    // answers; while it does not, once the line has room for the shortest
    // try, or once it has waited RoomWait() for that in vain.
    bool BeginsNow(const ReplyWaitBounds& bounds, const std::optional<LineRoom>& idle,
                   std::chrono::milliseconds overdue) const;
    // The next poll begins: how long each of its tries waits for a reply,
    // given the wait its answers need (ReplyWaitMs) and the line's room.
    int BeginPoll(const ReplyWaitBounds& bounds, const LineRoom& line);
    // After a poll: whether it was answered, the slowest reply it got in ms
    // (negative: none) and how long the poll held the line (0: not known).
    void AfterPoll(bool answered, int slowestReplyMs, int tookMs = 0);

    bool NotAnswering() const { return notAnswering_; }
    // Whether one of its last kTooLatePolls polls took an answer of it that
    // came later than the link's own reply time, which no wait catches.
    bool TooLate() const { return pollsSinceTooLate_ < kTooLatePolls; }
    // Asked as one that does not answer: it does not, or it answers too late.
    bool Paced() const { return notAnswering_ || TooLate(); }
    // Until the next poll: the period, or longer while paced.
    std::chrono::milliseconds Interval() const;
    // The tries each request of the next poll may make: 0 as many as it asks.
    int Tries() const { return Paced() ? 1 : 0; }
    // How long a try of the next poll needs to wait for its reply, given the
    // wait the line's answering instruments need (0: none has answered).
    int ReplyWaitMs(const ReplyWaitBounds& bounds, int lineWaitMs) const;
    // The wait this instrument's own replies need; 0 until it has answered.
    int LearnedWaitMs(const ReplyWaitBounds& bounds) const;
    // The shortest wait any try is given.
    static int ShortestWaitMs(const ReplyWaitBounds& bounds);
    // The shortest wait a paced try is given where its line's room is shorter
    // than that: kShortestReplyWaitMs, whatever the port's reply wait.
    static int ShortestTryMs(const ReplyWaitBounds& bounds);
    // How long a stop lets a poll of it under way go on.
    std::chrono::milliseconds StopWait() const;
    // While it answers: how long one of its polls holds the line (a mean of
    // the recent ones).
    int PollMs() const { return pollMs_; }
    // How long a due poll of it waits for the line's room at most.
    std::chrono::milliseconds RoomWait() const { return NotAnsweringInterval(); }
    std::chrono::milliseconds Period() const { return period_; }

private:
    std::chrono::milliseconds NotAnsweringInterval() const;
    // BeginPoll's choice of wait, given the wait its answers need.
    int ChooseWait(const ReplyWaitBounds& bounds, const LineRoom& line, int need);

    std::chrono::milliseconds period_;
    bool polled_ = false;
    bool answered_ = false;
    bool notAnswering_ = false;
    // The slowest recent reply: the slowest one, forgotten slowly as faster
    // ones follow.
    int slowestReplyMs_ = 0;
    int pollMs_ = 0;
    // While paced: the tries within the room before one of the whole wait may
    // come, and, where no try fits the room, how far apart they come.
    int triesBeforeCostly_ = 0;
    int triesAfterThis_ = 0;  // what the poll under way leaves of them
    std::chrono::milliseconds costlyInterval_{0};
    int ownMs_ = 0;   // the link's own reply time at the last poll
    int waitMs_ = 0;  // the wait of the last poll
    // An answer of it came late, within the link's own time, since its last
    // try that waited the whole wait; the poll under way is such a try.
    bool lateWithinOwn_ = false;
    bool wholeTry_ = false;
    int pollsSinceTooLate_ = kTooLatePolls;
};

}  // namespace acquisition

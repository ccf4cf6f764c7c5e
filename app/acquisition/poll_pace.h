#pragma once
// How a port asks one of its instruments: how often, with how many tries and
// how long each try waits for its reply. All instruments of a port share one
// line, and while a try waits for a silent instrument nobody else on the line
// can be asked; so a silent instrument must hold the line only briefly:
//
// - A try that gets no answer at all is not followed by another in the same
//   poll (the next poll is the retry); a garbled answer is tried again.
// - A try waits for the reply four times as long as the instrument's slowest
//   recent reply took, never less than the port's reply wait (its CommSleep)
//   or kShortestReplyWaitMs, never longer than the link's own reply time.
//   Until it has answered in this acquisition, its silent try holds the line
//   no longer than the instruments of its line that have answered wait for
//   theirs, its first poll too, so that a neighbour silent from the start
//   costs them no record. (The answer it owes then keeps off the next
//   requests by itself: the link tells it apart, however late it comes.)
//   While none has answered, its first poll holds the line for the shortest
//   wait and its later ones wait the link's own time (a line of slow
//   instruments is found all the same).
// - After a poll that failed the instrument counts as not answering: it is
//   asked once every kNotAnsweringPeriods periods, at least every
//   kNotAnsweringIntervalMs and every kNotAnsweringWaits times as long as its
//   try holds the line (so that its tries hold at most a fifth of it),
//   with one try, until it answers again.
// - A stop of the instrument gives its poll under way twice its slowest
//   recent reply to end (kShortestStopWaitMs to kLongestStopWaitMs; none while
//   it does not answer) before that poll's waits are ended, so that the
//   window waits under 100 ms and a healthy poll's value is still saved.
//
// Pure logic; the port keeps one per acquiring instrument on its consumer
// thread.
#include <chrono>

namespace acquisition {

inline constexpr int kShortestReplyWaitMs = 200;
inline constexpr int kReplyWaitMargin = 4;
inline constexpr int kNotAnsweringPeriods = 4;
inline constexpr int kNotAnsweringIntervalMs = 2000;
inline constexpr int kNotAnsweringWaits = 4;
inline constexpr int kShortestStopWaitMs = 20;
inline constexpr int kLongestStopWaitMs = 80;

// The reply waits a port's link allows: its own (the longest) and the
// shortest a try may be given.
struct ReplyWaitBounds {
    int ownMs;
    int shortestMs;
};

class PollPace {
public:
    explicit PollPace(std::chrono::milliseconds period) : period_(period) {}

    // After a poll: whether it was answered, the slowest reply it got in ms
    // (negative: none) and how long a try of it that got no reply holds the
    // line (its wait).
    void AfterPoll(bool answered, int slowestReplyMs, int holdMs);

    bool NotAnswering() const { return notAnswering_; }
    // Until the next poll: the period, or longer while not answering.
    std::chrono::milliseconds Interval() const;
    // The tries each request of the next poll may make: 0 as many as it asks.
    int Tries() const { return notAnswering_ ? 1 : 0; }
    // How long a try of the next poll waits for its reply, given the wait the
    // line's answering instruments need (0: none has answered).
    int ReplyWaitMs(const ReplyWaitBounds& bounds, int lineWaitMs) const;
    // The wait this instrument's own replies need; 0 until it has answered.
    int LearnedWaitMs(const ReplyWaitBounds& bounds) const;
    // The shortest wait any try is given.
    static int ShortestWaitMs(const ReplyWaitBounds& bounds);
    // How long a stop lets a poll of it under way go on.
    std::chrono::milliseconds StopWait() const;

private:
    std::chrono::milliseconds period_;
    bool polled_ = false;
    bool answered_ = false;
    bool notAnswering_ = false;
    int holdMs_ = 0;  // of the last poll
    // The slowest recent reply: the slowest one, forgotten slowly as faster
    // ones follow.
    int slowestReplyMs_ = 0;
};

}  // namespace acquisition

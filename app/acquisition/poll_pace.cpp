#include "acquisition/poll_pace.h"

#include <algorithm>

namespace acquisition {
namespace {

// Each reply forgets this share of a slower one before it.
constexpr int kForgetShare = 32;

}  // namespace

void PollPace::AfterPoll(bool answered, int slowestReplyMs, int holdMs) {
    polled_ = true;
    notAnswering_ = !answered;
    holdMs_ = holdMs;
    if (slowestReplyMs < 0) return;
    const int remembered = slowestReplyMs_ - std::max(1, slowestReplyMs_ / kForgetShare);
    slowestReplyMs_ = answered_ ? std::max(slowestReplyMs, remembered) : slowestReplyMs;
    answered_ = true;
}

std::chrono::milliseconds PollPace::Interval() const {
    if (!notAnswering_) return period_;
    return std::max({period_ * kNotAnsweringPeriods, std::chrono::milliseconds(kNotAnsweringIntervalMs),
                     std::chrono::milliseconds(kNotAnsweringWaits * holdMs_)});
}

std::chrono::milliseconds PollPace::StopWait() const {
    if (notAnswering_) return std::chrono::milliseconds(0);
    return std::chrono::milliseconds(std::clamp(2 * slowestReplyMs_, kShortestStopWaitMs, kLongestStopWaitMs));
}

int PollPace::ShortestWaitMs(const ReplyWaitBounds& bounds) {
    return std::min(bounds.ownMs, std::max(bounds.shortestMs, kShortestReplyWaitMs));
}

int PollPace::LearnedWaitMs(const ReplyWaitBounds& bounds) const {
    if (!answered_) return 0;
    return std::clamp(kReplyWaitMargin * slowestReplyMs_, ShortestWaitMs(bounds), bounds.ownMs);
}

int PollPace::ReplyWaitMs(const ReplyWaitBounds& bounds, int lineWaitMs) const {
    if (answered_) return LearnedWaitMs(bounds);
    // Until it answers its silent try holds the line no longer than the
    // instruments of the line that answer wait, its first poll too: a
    // neighbour silent from the start costs them no record.
    if (lineWaitMs > 0) return std::min(bounds.ownMs, lineWaitMs);
    // Nobody on the line has answered yet: the first poll finds out whether it
    // answers within the shortest wait, a later one whether it answers at
    // all, however slowly (a line of slow instruments).
    return polled_ ? bounds.ownMs : ShortestWaitMs(bounds);
}

}  // namespace acquisition

#include "acquisition/poll_pace.h"

#include <algorithm>

namespace acquisition {
namespace {

// Each reply forgets this share of a slower one before it.
constexpr int kForgetShare = 32;

}  // namespace

void PollPace::AfterPoll(bool answered, int slowestReplyMs, int replyWaitMs) {
    polled_ = true;
    notAnswering_ = !answered;
    replyWaitMs_ = replyWaitMs;
    if (slowestReplyMs < 0) return;
    const int remembered = slowestReplyMs_ - std::max(1, slowestReplyMs_ / kForgetShare);
    slowestReplyMs_ = answered_ ? std::max(slowestReplyMs, remembered) : slowestReplyMs;
    answered_ = true;
}

std::chrono::milliseconds PollPace::Interval() const {
    if (!notAnswering_) return period_;
    return std::max({period_ * kNotAnsweringPeriods, std::chrono::milliseconds(kNotAnsweringIntervalMs),
                     std::chrono::milliseconds(kNotAnsweringWaits * replyWaitMs_)});
}

std::chrono::milliseconds PollPace::StopWait() const {
    if (notAnswering_) return std::chrono::milliseconds(0);
    return std::chrono::milliseconds(std::clamp(2 * slowestReplyMs_, kShortestStopWaitMs, kLongestStopWaitMs));
}

int PollPace::LearnedWaitMs(const ReplyWaitBounds& bounds) const {
    if (!answered_) return 0;
    const int wanted = std::max({bounds.shortestMs, kShortestReplyWaitMs, kReplyWaitMargin * slowestReplyMs_});
    return std::min(bounds.ownMs, wanted);
}

int PollPace::ReplyWaitMs(const ReplyWaitBounds& bounds, int lineWaitMs) const {
    if (answered_) return LearnedWaitMs(bounds);
    // Its first poll finds out whether it answers at all, however slowly.
    if (!polled_ || lineWaitMs <= 0) return bounds.ownMs;
    return std::min(bounds.ownMs, lineWaitMs);
}

}  // namespace acquisition

#include "acquisition/poll_pace.h"

#include <algorithm>
#include <cstdlib>

namespace acquisition {
namespace {

// Each reply forgets this share of a slower one before it.
constexpr int kForgetShare = 32;
// Each poll's time on the line counts for this share of their mean.
constexpr int kPollMeanShare = 8;

int Remembered(int slowest) { return slowest - std::max(1, slowest / kForgetShare); }

}  // namespace

LineRoom RoomOf(const std::vector<LineLoad>& answering) {
    LineRoom room;
    if (answering.empty()) return room;
    int least = LineRoom::kUnlimited;
    int busy = 0;
    room.recordMs = answering.front().recordMs;
    for (const LineLoad& load : answering) {
        room.waitMs = std::max(room.waitMs, load.waitMs);
        room.recordMs = std::max(1, std::min(room.recordMs, load.recordMs));
        const int margin = std::abs(load.recordMs - static_cast<int>(load.period.count()));
        least = std::min(least, std::max(load.untilDueMs, 0) + margin);
        busy += load.pollMs;
    }
    room.slackMs = least - busy;
    return room;
}

bool PollPace::BeginsNow(const ReplyWaitBounds& bounds, const std::optional<LineRoom>& idle,
                         std::chrono::milliseconds overdue) const {
    if (!Paced()) return true;
    return (idle && idle->slackMs >= ShortestTryMs(bounds)) || overdue >= RoomWait();
}

int PollPace::BeginPoll(const ReplyWaitBounds& bounds, const LineRoom& line) {
    const int need = ReplyWaitMs(bounds, line.waitMs);
    ownMs_ = bounds.ownMs;
    wholeTry_ = false;
    costlyInterval_ = std::chrono::milliseconds(0);
    triesAfterThis_ = triesBeforeCostly_;
    waitMs_ = ChooseWait(bounds, line, need);
    return waitMs_;
}

int PollPace::ChooseWait(const ReplyWaitBounds& bounds, const LineRoom& line, int need) {
    if (!Paced() || need <= line.slackMs) return need;
    // A try that holds the line by `excess` beyond its room may take each
    // answering instrument's records of that many record intervals, and of
    // the one it began in; it comes once in kCostlyTryRecords such records.
    const auto costlyEvery = [&](int wait) {
        const int excess = wait - std::max(line.slackMs, 0);
        return std::chrono::milliseconds(int64_t{excess / line.recordMs + 1} * line.recordMs * kCostlyTryRecords);
    };
    const int shortest = ShortestTryMs(bounds);
    if (line.slackMs < shortest) {
        costlyInterval_ = costlyEvery(shortest);
        return shortest;
    }
    // The whole wait only for an instrument whose answer came late, within
    // the link's own time: no wait catches one that comes later.
    if (triesBeforeCostly_ > 0) {
        triesAfterThis_ = triesBeforeCostly_ - 1;
        return line.slackMs;
    }
    if (!lateWithinOwn_ || TooLate()) return line.slackMs;
    // The tries within the room until the next whole one.
    const auto between = NotAnsweringInterval();
    triesAfterThis_ = static_cast<int>((costlyEvery(need) + between - std::chrono::milliseconds(1)) / between) - 1;
    wholeTry_ = true;
    return need;
}

void PollPace::AfterPoll(bool answered, int slowestReplyMs, int tookMs) {
    if (Paced()) triesBeforeCostly_ = triesAfterThis_;
    if (wholeTry_) lateWithinOwn_ = false;
    if (slowestReplyMs > waitMs_ && slowestReplyMs <= ownMs_) lateWithinOwn_ = true;
    polled_ = true;
    notAnswering_ = !answered;
    if (ownMs_ > 0 && slowestReplyMs > ownMs_) {
        pollsSinceTooLate_ = 0;
    } else if (pollsSinceTooLate_ < kTooLatePolls) {
        ++pollsSinceTooLate_;
    }
    if (answered && tookMs > 0) pollMs_ = pollMs_ == 0 ? tookMs : pollMs_ + (tookMs - pollMs_) / kPollMeanShare;
    if (slowestReplyMs < 0) return;
    slowestReplyMs_ = answered_ ? std::max(slowestReplyMs, Remembered(slowestReplyMs_)) : slowestReplyMs;
    answered_ = true;
}

std::chrono::milliseconds PollPace::NotAnsweringInterval() const {
    return std::max(period_ * kNotAnsweringPeriods, std::chrono::milliseconds(kNotAnsweringIntervalMs));
}

std::chrono::milliseconds PollPace::Interval() const {
    if (!Paced()) return period_;
    return std::max(NotAnsweringInterval(), costlyInterval_);
}

std::chrono::milliseconds PollPace::StopWait() const {
    if (notAnswering_) return std::chrono::milliseconds(0);
    return std::chrono::milliseconds(std::clamp(2 * slowestReplyMs_, kShortestStopWaitMs, kLongestStopWaitMs));
}

int PollPace::ShortestWaitMs(const ReplyWaitBounds& bounds) {
    return std::min(bounds.ownMs, std::max(bounds.shortestMs, kShortestReplyWaitMs));
}

int PollPace::ShortestTryMs(const ReplyWaitBounds& bounds) { return std::min(bounds.ownMs, kShortestReplyWaitMs); }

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

#include "acquisition/link_pace.h"

namespace acquisition {

ReplyWaitBounds OwnWaitBounds(CModbusR& link, int commSleepMs) {
    link.SetReplyTimeout(0);
    return {.ownMs = link.ReplyTimeoutMs(),
            .shortestMs = commSleepMs,
            .quietAfterSilence = link.QuietAfterUnansweredRequest()};
}

void PaceLink(CModbusR& link, const PollPace& pace, const ReplyWaitBounds& bounds, int lineWaitMs) {
    link.TakeSlowestReplyMs();  // only this poll's replies are learned from
    link.SetReplyTimeout(pace.ReplyWaitMs(bounds, lineWaitMs));
    link.SetTryLimits({.tries = pace.Tries(), .silenceEnds = true});
}

void LearnFromLink(CModbusR& link, PollPace& pace, bool answered) {
    const ReplyWaitBounds holding{.ownMs = 0, .shortestMs = 0, .quietAfterSilence = link.QuietAfterUnansweredRequest()};
    pace.AfterPoll(answered, link.TakeSlowestReplyMs(), holding.HoldMs(link.ReplyTimeoutMs()));
}

void UnpaceLink(CModbusR& link) {
    link.SetTryLimits({});
    link.SetReplyTimeout(0);
}

}  // namespace acquisition

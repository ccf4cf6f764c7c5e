#include "acquisition/link_pace.h"

namespace acquisition {

ReplyWaitBounds OwnWaitBounds(CModbusR& link, int commSleepMs) {
    link.SetReplyTimeout(0);
    return {.ownMs = link.ReplyTimeoutMs(), .shortestMs = commSleepMs};
}

void PaceLink(CModbusR& link, const PollPace& pace, const ReplyWaitBounds& bounds, int lineWaitMs) {
    link.SetReplyTimeout(pace.ReplyWaitMs(bounds, lineWaitMs));
    link.SetTryLimits({.tries = pace.Tries(), .silenceEnds = true});
}

void LearnFromLink(CModbusR& link, PollPace& pace, bool answered) {
    // The instrument's answers that came late, while others were asked, count too.
    pace.AfterPoll(answered, link.TakeSlowestReplyMs(), link.ReplyTimeoutMs());
}

void UnpaceLink(CModbusR& link) {
    link.SetTryLimits({});
    link.SetReplyTimeout(0);
}

}  // namespace acquisition

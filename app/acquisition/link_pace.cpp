/*
 * Carries a PollPace's decisions to the link before a poll (PaceLink) and the link's reply times
 * back to the pace after it (LearnFromLink).
 */
#include "acquisition/link_pace.h"

namespace acquisition {

ReplyWaitBounds OwnWaitBounds(CModbusR& link, int commSleepMs) {
    // Zero brings back the link's own time first; otherwise ownMs would read the wait an earlier
    // PaceLink set.
    link.SetReplyTimeout(0);
    return {.ownMs = link.ReplyTimeoutMs(), .shortestMs = commSleepMs};
}

void PaceLink(CModbusR& link, PollPace& pace, const ReplyWaitBounds& bounds, const LineRoom& line) {
    link.SetReplyTimeout(pace.BeginPoll(bounds, line));
    link.SetTryLimits({.tries = pace.Tries(), .silenceEnds = true});
}

void PaceLink(CModbusR& link, PollPace& pace, const ReplyWaitBounds& bounds, int lineWaitMs) {
    // The slack keeps its unlimited default, so the needed wait is never cut to fit.
    PaceLink(link, pace, bounds, LineRoom{.waitMs = lineWaitMs});
}

void LearnFromLink(CModbusR& link, PollPace& pace, bool answered, int tookMs) {
    // The instrument's answers that came late, while others were asked, count too.
    pace.AfterPoll(answered, link.TakeSlowestReplyMs(), tookMs);
}

void UnpaceLink(CModbusR& link) {
    link.SetTryLimits({});
    link.SetReplyTimeout(0);
}

}  // namespace acquisition

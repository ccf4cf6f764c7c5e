#pragma once
// A PollPace applied to a line's link: the wait and the tries each request
// of a poll may have, and what the poll's replies teach the pace. The port
// paces its acquisition with it, and a tool that asks the same instruments
// over a link of its own (the clock setting) asks them by the same rule, so
// that a silent instrument holds the line there no longer than here.
#include "acquisition/poll_pace.h"
#include "modbus_r.h"

namespace acquisition {

// The reply waits the link allows, given the port's reply wait (its
// CommSleep). The link's own reply time is restored first.
ReplyWaitBounds OwnWaitBounds(CModbusR& link, int commSleepMs);

// Sets the link for the next poll the pace makes, given the room the line's
// answering instruments leave it.
void PaceLink(CModbusR& link, PollPace& pace, const ReplyWaitBounds& bounds, const LineRoom& line);
// The same given only the wait the line's answering instruments need (0: none
// has answered), for a tool that asks each instrument once.
void PaceLink(CModbusR& link, PollPace& pace, const ReplyWaitBounds& bounds, int lineWaitMs);

// After that poll: whether it was answered, and how long it held the line
// (0: not known); the pace learns how fast.
void LearnFromLink(CModbusR& link, PollPace& pace, bool answered, int tookMs = 0);

// The link's own reply time and tries again.
void UnpaceLink(CModbusR& link);

}  // namespace acquisition

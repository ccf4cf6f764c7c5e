#pragma once
// Keeping a late reply off the next request on a line whose replies carry
// nothing that tells whose they are (Modbus RTU). An instrument that answers
// just after the link stopped waiting would otherwise have that answer taken
// for the reply to whatever is asked next: the next try of the same frame, or
// the next block of a read, whose reply has the same address, function and
// length. So after a request whose reply was not read whole, the line is
// drained until it has been quiet for as long as that reply was waited for,
// and only then asked again.
#include <cstdint>
#include <vector>

#include "poll_io.h"
#include "transport.h"

namespace wirelink {

// How long a settling may go on, in quiet windows, before a line that keeps
// sending is given up on: room for a late reply to begin within one window,
// to arrive, and for the window after it.
inline constexpr int kSettleWindows = 3;

enum class Settled {
    kQuiet,     // quiet for the window; what came before is in `drained`
    kNotQuiet,  // bytes kept coming for kSettleWindows windows
    kFailed,    // the line failed or its waits were abandoned
};

// Reads and drops what arrives until nothing has come for quietMs, counting
// the quiet from `quietSince` (when the unanswered request's reply stopped
// being read). Every byte read goes to `drained`; input still waiting at the
// end is flushed.
Settled SettleLine(Transport& line, Clock::time_point quietSince, int quietMs, std::vector<uint8_t>& drained);

}  // namespace wirelink

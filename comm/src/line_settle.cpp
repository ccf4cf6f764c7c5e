#include "line_settle.h"

#include <chrono>

namespace wirelink {

Settled SettleLine(Transport& line, Clock::time_point quietSince, int quietMs, std::vector<uint8_t>& drained) {
    drained.clear();
    const std::chrono::milliseconds window(quietMs > 0 ? quietMs : 0);
    const auto giveUp = Clock::now() + kSettleWindows * window;
    uint8_t scratch[256];
    for (;;) {
        // A wait of 0 still takes what is waiting: bytes that came while
        // nobody read break the quiet as much as bytes that come now.
        const int n = line.Receive(scratch, sizeof scratch, MsLeft(quietSince + window));
        if (n < 0) return Settled::kFailed;
        if (n == 0) break;
        drained.insert(drained.end(), scratch, scratch + n);
        quietSince = Clock::now();
        if (quietSince >= giveUp) return Settled::kNotQuiet;
    }
    line.DiscardInput();
    return Settled::kQuiet;
}

}  // namespace wirelink

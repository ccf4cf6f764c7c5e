#pragma once
// The link's traffic as lines of the communication monitor. The queue is the
// observer every link of the process reports to: it turns each frame into a
// line (time, direction, bytes) and keeps it, in the order the links reported,
// until the monitor takes the lines. The hand-over is a swap under one mutex,
// so no line is lost between a take and the next frame. Lines nobody takes
// (a paused monitor) are kept up to a bound, the newest.
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "link_traffic.h"

namespace devices {

struct TrafficLine {
    std::string time;   // local date and time with milliseconds
    std::string state;  // "Send", "Receive", or "Receive timeout" when nothing came
    std::string data;   // the bytes as on the wire, in hex, one blank between
    bool sent = false;
};

TrafficLine LineOfFrame(const wirelink::TrafficFrame& frame);

// The most lines the monitor keeps, in its queue and in its table: the newest
// of a run that may last for months (a row of a short request and its answer
// took about 240 bytes in the table).
inline constexpr size_t kMonitorLineLimit = 100000;

// Drops the oldest of `lines` once they pass `limit`, down to nine tenths of
// it, so that the dropping happens once in many lines; how many went.
template <class Lines>
size_t DropOldestLines(Lines& lines, size_t limit) {
    if (lines.size() <= limit) return 0;
    const size_t drop = lines.size() - (limit - limit / 10);
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(drop));
    return drop;
}

class TrafficQueue final : public wirelink::TrafficObserver {
public:
    explicit TrafficQueue(size_t limit = kMonitorLineLimit) : limit_(limit) {}
    void OnFrame(const wirelink::TrafficFrame& frame) override;
    // Every line since the last take, oldest first.
    std::vector<TrafficLine> Take();
    void Clear();

private:
    const size_t limit_;
    std::mutex mutex_;
    std::deque<TrafficLine> lines_;
};

}  // namespace devices

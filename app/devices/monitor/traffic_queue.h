#pragma once
// The link's traffic as lines of the communication monitor. The queue is the
// observer every link of the process reports to: it turns each frame into a
// line (time, direction, bytes) and keeps it, in the order the links reported,
// until the monitor takes the lines. The hand-over is a swap under one mutex,
// so no line is lost between a take and the next frame.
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

class TrafficQueue final : public wirelink::TrafficObserver {
public:
    void OnFrame(const wirelink::TrafficFrame& frame) override;
    // Every line since the last take, oldest first.
    std::vector<TrafficLine> Take();
    void Clear();

private:
    std::mutex mutex_;
    std::vector<TrafficLine> lines_;
};

}  // namespace devices

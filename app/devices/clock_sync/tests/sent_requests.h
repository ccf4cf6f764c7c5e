#pragma once
// Watches the requests every link of the process sends while it lives: the
// address each went to and how long its link waits for the reply, so that a
// test sees what a silent instrument costs the line without timing it. A
// test may act on a request as it goes (on the sending thread; it must not
// touch the link).
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "link_traffic.h"
#include "modbus_r.h"

namespace clock_sync_test {

struct SentRequest {
    int address;
    int waitMs;
};

class SentRequests {
public:
    explicit SentRequests(std::function<void(const SentRequest&)> onSent = {})
        : watch_(std::make_shared<Watch>(std::move(onSent))) {
        CModbusR::SetTrafficObserver(watch_);
    }
    ~SentRequests() { CModbusR::SetTrafficObserver(nullptr); }
    SentRequests(const SentRequests&) = delete;
    SentRequests& operator=(const SentRequests&) = delete;

    // The waits of the requests sent to the address, in order.
    std::vector<int> WaitsTo(int address) const {
        const std::lock_guard lock(watch_->mutex);
        std::vector<int> waits;
        for (const SentRequest& sent : watch_->sent)
            if (sent.address == address) waits.push_back(sent.waitMs);
        return waits;
    }

private:
    struct Watch final : wirelink::TrafficObserver {
        explicit Watch(std::function<void(const SentRequest&)> onSent) : onSent(std::move(onSent)) {}
        void OnFrame(const wirelink::TrafficFrame& frame) override {
            if (frame.direction != wirelink::TrafficDirection::kSent || frame.size <= frame.headerSize) return;
            const SentRequest request{frame.bytes[frame.headerSize], frame.link->ReplyTimeoutMs()};
            {
                const std::lock_guard lock(mutex);
                sent.push_back(request);
            }
            if (onSent) onSent(request);
        }
        mutable std::mutex mutex;
        std::vector<SentRequest> sent;
        const std::function<void(const SentRequest&)> onSent;
    };
    std::shared_ptr<Watch> watch_;
};

}  // namespace clock_sync_test

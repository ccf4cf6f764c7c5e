#pragma once
// What the instrument answered on one link: the host watches its link's
// traffic so that a failed transfer can say what the instrument answered (a
// plug-in reports only its numeric result), and so that a silent instrument is
// reported after its first unanswered request while the plug-in tries again.
#include <atomic>

#include "link_traffic.h"

class CModbusR;

namespace cfghost {

class ReplyWatch final : public wirelink::TrafficObserver {
public:
    explicit ReplyWatch(const CModbusR* link) : link_(link) {}

    // On the thread that runs the link's exchanges.
    void OnFrame(const wirelink::TrafficFrame& frame) override;

    // 0 when no exception reply came since the last Clear.
    int LastCode() const { return code_.load(); }
    // Requests left without a reply the link took since the last one (or Clear).
    int SilentInARow() const { return silent_.load(); }
    void Clear() {
        code_.store(0);
        silent_.store(0);
    }

private:
    const CModbusR* link_;
    std::atomic<int> code_{0};
    std::atomic<int> silent_{0};
};

}  // namespace cfghost

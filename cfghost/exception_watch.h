#pragma once
// The exception code of the last exception reply that one link received: the
// host watches its link's traffic so that a failed transfer can say what the
// instrument answered (a plug-in reports only its numeric result).
#include <atomic>

#include "link_traffic.h"

class CModbusR;

namespace cfghost {

class ExceptionWatch final : public wirelink::TrafficObserver {
public:
    explicit ExceptionWatch(const CModbusR* link) : link_(link) {}

    // On the thread that runs the link's exchanges.
    void OnFrame(const wirelink::TrafficFrame& frame) override;

    // 0 when no exception reply came since the last Clear.
    int LastCode() const { return code_.load(); }
    void Clear() { code_.store(0); }

private:
    const CModbusR* link_;
    std::atomic<int> code_{0};
};

}  // namespace cfghost

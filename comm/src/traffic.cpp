#include "traffic.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <utility>

namespace wirelink {

namespace {

// The flag spares every frame the lock while nobody watches; the pointer
// keeps an observer alive for a report under way when it is replaced on
// another thread. A plain lock, not std::atomic<std::shared_ptr>: libstdc++ 12
// releases that one's internal lock after a load with relaxed order, so a
// replacement is not ordered after the load that read the pointer before it.
std::atomic<bool> g_watched{false};
std::mutex g_observerMutex;
std::shared_ptr<TrafficObserver> g_observer;  // under g_observerMutex

}  // namespace

void InstallTrafficObserver(std::shared_ptr<TrafficObserver> observer) {
    std::shared_ptr<TrafficObserver> replaced;  // released after the lock, should its end install another
    const std::lock_guard lock(g_observerMutex);
    const bool watched = observer != nullptr;
    replaced = std::exchange(g_observer, std::move(observer));
    g_watched.store(watched, std::memory_order_release);
}

void ReportTraffic(TrafficDirection direction, const uint8_t* wire, size_t size, const Framing& framing, int result,
                   const CModbusR* link) {
    if (!g_watched.load(std::memory_order_relaxed)) return;
    std::shared_ptr<TrafficObserver> observer;
    {
        const std::lock_guard lock(g_observerMutex);
        observer = g_observer;
    }
    if (!observer) return;
    observer->OnFrame({
        .direction = direction,
        .time = std::chrono::system_clock::now(),
        .bytes = wire,
        .size = size,
        .headerSize = framing.headerSize,
        .checkSize = framing.checkSize,
        .result = result,
        .link = link,
    });
}

}  // namespace wirelink

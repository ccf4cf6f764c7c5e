#include "traffic.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace wirelink {

namespace {

// The flag spares every frame the shared pointer's load while nobody watches;
// the pointer keeps an observer alive for a report under way when it is
// replaced on another thread.
std::atomic<bool> g_watched{false};
std::atomic<std::shared_ptr<TrafficObserver>> g_observer;
// Installers only, so that the flag always agrees with the pointer.
std::mutex g_installing;

}  // namespace

void InstallTrafficObserver(std::shared_ptr<TrafficObserver> observer) {
    std::shared_ptr<TrafficObserver> replaced;  // released after the lock, should its end install another
    const std::lock_guard lock(g_installing);
    const bool watched = observer != nullptr;
    replaced = g_observer.exchange(std::move(observer));
    g_watched.store(watched, std::memory_order_release);
}

void ReportTraffic(TrafficDirection direction, const std::vector<uint8_t>& wire, const Framing& framing, int result,
                   const CModbusR* link) {
    if (!g_watched.load(std::memory_order_relaxed)) return;
    const std::shared_ptr<TrafficObserver> observer = g_observer.load();
    if (!observer) return;
    observer->OnFrame({
        .direction = direction,
        .time = std::chrono::system_clock::now(),
        .bytes = wire.data(),
        .size = wire.size(),
        .headerSize = framing.headerSize,
        .checkSize = framing.checkSize,
        .result = result,
        .link = link,
    });
}

}  // namespace wirelink

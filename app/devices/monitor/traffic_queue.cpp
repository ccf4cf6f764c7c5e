/*
 * Frames become text on the thread that reports them and wait in a bounded list until the monitor
 * takes them. The mutex guards only that list: formatting is done before it is locked and the
 * conversion to a vector after it is released, so neither side holds up the other for long. The
 * bound is applied at every push, so a list that nobody empties does not keep growing.
 */
#include "devices/monitor/traffic_queue.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace devices {
namespace {

std::string TimeText(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(time.time_since_epoch()).count();
    const time_t seconds = static_cast<time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms % 1000));
    return text;
}

std::string HexText(const uint8_t* bytes, size_t size) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(size * 3);
    for (size_t i = 0; i < size; ++i) {
        if (i) text += ' ';
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

}  // namespace

TrafficLine LineOfFrame(const wirelink::TrafficFrame& frame) {
    const bool sent = frame.direction == wirelink::TrafficDirection::kSent;
    // A received frame without bytes stands for a reply that did not come in time.
    std::string state = sent ? "Send" : (frame.size == 0 ? "Receive timeout" : "Receive");
    // A null pointer gives empty text whatever size the frame states.
    return {TimeText(frame.time), std::move(state), HexText(frame.bytes, frame.bytes ? frame.size : 0), sent};
}

void TrafficQueue::OnFrame(const wirelink::TrafficFrame& frame) {
    TrafficLine line = LineOfFrame(frame);
    const std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
    DropOldestLines(lines_, limit_);
}

std::vector<TrafficLine> TrafficQueue::Take() {
    std::deque<TrafficLine> taken;
    {
        const std::lock_guard lock(mutex_);
        // The swap costs the same however many lines wait, and leaves the shared list empty for
        // the next frames.
        taken.swap(lines_);
    }
    return {std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end())};
}

void TrafficQueue::Clear() {
    const std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace devices

#pragma once
// Every frame the links of the test process sent and read, with its time and
// what the link made of it, for the text of a failure.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "link_traffic.h"

namespace comm_test {

class WireLog final : public wirelink::TrafficObserver {
public:
    WireLog() : start_(std::chrono::system_clock::now()) {}
    void OnFrame(const wirelink::TrafficFrame& frame) override {
        const std::lock_guard lock(mutex_);
        entries_.push_back({frame.time,
                            frame.direction == wirelink::TrafficDirection::kSent,
                            std::vector<uint8_t>(frame.bytes, frame.bytes + frame.size),
                            frame.result,
                            {}});
    }
    // A note of the test's own among the frames.
    void Note(std::string text) {
        const std::lock_guard lock(mutex_);
        entries_.push_back({std::chrono::system_clock::now(), false, {}, 0, std::move(text)});
    }
    // The last `most` entries, one a line: ms since the log began, direction,
    // bytes in hex, the link's result.
    std::string Text(size_t most = 400) const {
        const std::lock_guard lock(mutex_);
        std::string text;
        const size_t from = entries_.size() > most ? entries_.size() - most : 0;
        for (size_t i = from; i < entries_.size(); ++i) {
            const Entry& e = entries_[i];
            char head[64];
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(e.time - start_).count();
            if (!e.note.empty()) {
                std::snprintf(head, sizeof head, "%8lld   ", static_cast<long long>(ms));
                text += head + e.note + "\n";
                continue;
            }
            std::snprintf(head, sizeof head, "%8lld %s ", static_cast<long long>(ms), e.sent ? ">>" : "<<");
            text += head;
            if (e.bytes.empty()) text += "(nothing)";
            for (const uint8_t b : e.bytes) {
                char hex[4];
                std::snprintf(hex, sizeof hex, "%02X ", b);
                text += hex;
            }
            text += " = " + std::to_string(e.result) + "\n";
        }
        return text;
    }

private:
    struct Entry {
        std::chrono::system_clock::time_point time;
        bool sent;
        std::vector<uint8_t> bytes;
        int result;
        std::string note;
    };
    const std::chrono::system_clock::time_point start_;
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace comm_test

#pragma once
// A port's queue of fetch requests: producers (the port's consumer thread at
// each instrument's period, the user-interface thread at a start) append at
// the back, the port's consumer thread takes from the front. A backlog beyond kMaxWaiting after a pop is discarded at
// once, so a link that cannot keep up never lets the queue grow without end;
// whoever discards is told each item, so nothing waits for an answer that
// will not come.
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace acquisition {

template <class Item>
class MyMessageQueue {
public:
    static constexpr size_t kMaxWaiting = 10000;

    void Push(Item item) {
        const std::lock_guard lock(mutex_);
        items_.push_back(std::move(item));
    }

    // The front item, or nothing. When more than kMaxWaiting items still wait
    // after it was taken, they are all moved to *discarded (the queue is then
    // empty).
    std::optional<Item> Pop(std::vector<Item>* discarded) {
        const std::lock_guard lock(mutex_);
        if (items_.empty()) return std::nullopt;
        Item front = std::move(items_.front());
        items_.pop_front();
        if (items_.size() > kMaxWaiting) {
            if (discarded) discarded->insert(discarded->end(), items_.begin(), items_.end());
            items_.clear();
        }
        return front;
    }

    // Every waiting item, taken out.
    std::vector<Item> TakeAll() {
        const std::lock_guard lock(mutex_);
        std::vector<Item> all(items_.begin(), items_.end());
        items_.clear();
        return all;
    }

    size_t Size() const {
        const std::lock_guard lock(mutex_);
        return items_.size();
    }

private:
    mutable std::mutex mutex_;
    std::deque<Item> items_;
};

}  // namespace acquisition

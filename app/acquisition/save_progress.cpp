#include "acquisition/save_progress.h"

namespace acquisition {

void SaveProgress::Add() {
    const std::lock_guard lock(mutex_);
    ++total_;
}

void SaveProgress::Done() {
    // Told under the lock: the waiter may end the object as soon as it sees
    // the count, so the notice must not come after the lock is left.
    const std::lock_guard lock(mutex_);
    ++finished_;
    done_.notify_all();
}

int SaveProgress::Total() const {
    const std::lock_guard lock(mutex_);
    return total_;
}

int SaveProgress::Finished() const {
    const std::lock_guard lock(mutex_);
    return finished_;
}

bool SaveProgress::WaitFor(std::chrono::milliseconds time) const {
    std::unique_lock lock(mutex_);
    return done_.wait_for(lock, time, [this] { return finished_ >= total_; });
}

void SaveProgress::Wait() const {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return finished_ >= total_; });
}

}  // namespace acquisition

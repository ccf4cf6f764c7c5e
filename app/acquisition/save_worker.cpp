/*
 * One thread takes jobs from a locked queue and runs each with the lock released, so Post never
 * waits for a job to end.
 */
#include "acquisition/save_worker.h"

namespace acquisition {

SaveWorker::~SaveWorker() { Stop(); }

void SaveWorker::Start() {
    if (thread_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        // Left true by an earlier Stop, it would make the new thread return at once.
        stop_ = false;
    }
    thread_ = std::thread(&SaveWorker::Run, this);
}

void SaveWorker::Post(std::function<void()> job) {
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        ++pending_;
    }
    wake_.notify_one();
}

void SaveWorker::Stop() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
        // Only the waiting jobs are subtracted; with one running and two queued the count goes
        // from 3 to 1, and Run takes off the last.
        pending_ -= static_cast<int>(jobs_.size());
        jobs_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void SaveWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (stop_) return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        --pending_;
        lock.lock();
    }
}

}  // namespace acquisition

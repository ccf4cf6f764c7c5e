#pragma once
// A worker thread held where a test wants it. The worker calls Pass() at a
// step of its work; the test gives it passes one at a time or opens the gate
// for good, and can see when the worker waits. A test that races a worker
// against a click or a timer lets the worker go only once the click or the
// timer has done its part, so the test holds on a fast machine and a loaded
// one alike.
#include <condition_variable>
#include <mutex>

namespace testing_support {

class StepGate {
public:
    // `free` passes go through before the gate holds.
    explicit StepGate(int free = 0) : passes_(free) {}
    StepGate(const StepGate&) = delete;
    StepGate& operator=(const StepGate&) = delete;
    // A worker still at the gate is let go before the gate is gone.
    ~StepGate() {
        std::unique_lock<std::mutex> lock(mutex_);
        open_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return waiting_ == 0; });
    }

    // The worker: waits for a pass, or for the gate to open.
    void Pass() {
        std::unique_lock<std::mutex> lock(mutex_);
        ++waiting_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_ || passes_ > 0; });
        --waiting_;
        if (!open_) --passes_;
        ++passed_;
        changed_.notify_all();
    }

    // The test: lets `count` more passes through.
    void Allow(int count = 1) {
        std::lock_guard<std::mutex> lock(mutex_);
        passes_ += count;
        changed_.notify_all();
    }
    // The test: lets every pass through from now on.
    void Open() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // Whether a worker waits at the gate.
    bool Holding() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return waiting_ > 0 && !open_ && passes_ == 0;
    }
    // The passes gone through so far.
    int Passed() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return passed_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int passes_;
    bool open_ = false;
    int waiting_ = 0;
    int passed_ = 0;
};

}  // namespace testing_support

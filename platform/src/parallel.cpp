#include "platform/parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {
namespace {

// Threads kept for the program's life, so that work split many times over
// (a slice of a file's summaries between two events) does not start threads
// each time. A caller hands out helper tasks, does the work itself as well,
// takes back the tasks no thread has begun once it is done and waits for
// the begun ones: a call from a helper itself never waits for a thread that
// is not coming.
class WorkerPool {
public:
    static WorkerPool& Instance() {
        static WorkerPool pool;
        return pool;
    }

    void Run(int helpers, const std::function<void()>& run) {
        Batch batch{.run = &run};
        {
            const std::lock_guard lock(mutex_);
            StartWorkers(helpers);
            for (int i = 0; i < helpers; ++i) queue_.push_back(&batch);
        }
        wake_.notify_all();
        run();
        std::unique_lock lock(mutex_);
        // What no thread has begun is done already: the caller ran out of work.
        queue_.erase(std::remove(queue_.begin(), queue_.end(), &batch), queue_.end());
        done_.wait(lock, [&batch] { return batch.running == 0; });
    }

    ~WorkerPool() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& worker : workers_) worker.join();
    }

private:
    struct Batch {
        const std::function<void()>* run = nullptr;
        int running = 0;  // helpers working on it, under the pool's lock
    };

    void StartWorkers(int wanted) {
        const int cap = std::max(MachineThreads() - 1, 0);
        while (static_cast<int>(workers_.size()) < std::min(wanted, cap)) workers_.emplace_back([this] { Serve(); });
    }

    void Serve() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            Batch* batch = queue_.front();
            queue_.pop_front();
            ++batch->running;
            lock.unlock();
            (*batch->run)();
            lock.lock();
            if (--batch->running == 0) done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<Batch*> queue_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

}  // namespace

int MachineThreads() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

void ParallelFor(int count, int threads, const std::function<void(int)>& work) {
    if (count <= 0) return;
    std::atomic<int> next{0};
    std::mutex failureMutex;
    std::exception_ptr failure;
    const std::function<void()> run = [&] {
        for (int i = next++; i < count; i = next++) {
            try {
                work(i);
            } catch (...) {
                const std::lock_guard lock(failureMutex);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    const int helpers = std::clamp(threads, 1, count) - 1;
    if (helpers == 0) {
        run();
    } else {
        WorkerPool::Instance().Run(helpers, run);
    }
    if (failure) std::rethrow_exception(failure);
}

}  // namespace platform

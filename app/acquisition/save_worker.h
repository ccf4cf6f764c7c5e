#pragma once
// The thread of a port that writes its backup and automatic saves, so that
// neither the port's polling nor the user-interface thread waits on the disk.
// Jobs run one at a time, in the order they came.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace acquisition {

class SaveWorker {
public:
    SaveWorker() = default;
    // Stop().
    ~SaveWorker();
    SaveWorker(const SaveWorker&) = delete;
    SaveWorker& operator=(const SaveWorker&) = delete;

    // Starts the thread, unless it runs. Its owner starts it with the work
    // that will post jobs, not with the first job: a minute's backup of many
    // ports would otherwise start all their threads on the window thread at
    // once.
    void Start();
    // Queues a job for the running thread.
    void Post(std::function<void()> job);
    // Jobs queued or running.
    int Pending() const { return pending_.load(); }
    // Drops the jobs that wait, lets the one under way finish and ends the
    // thread.
    void Stop();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;  // under mutex_
    bool stop_ = false;                       // under mutex_
    std::atomic<int> pending_{0};
    std::thread thread_;  // started and joined by the owner's thread only
};

}  // namespace acquisition

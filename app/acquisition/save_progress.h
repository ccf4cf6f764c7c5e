#pragma once
// The saves of a stop, written on the ports' save threads while the
// user-interface thread shows how far they are: each port writes its own
// instruments' files and closes their live stores, the ports at once, and
// the window paints meanwhile.
// Counted from any thread; waited for on the user-interface thread.
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace acquisition {

class SaveProgress {
public:
    // `writesFiles`: a stop with saving; without, the steps only close the
    // live stores.
    explicit SaveProgress(bool writesFiles = true) : writesFiles_(writesFiles) {}
    bool WritesFiles() const { return writesFiles_; }

    // A save handed to a save thread (user-interface thread).
    void Add();
    // A save written, or failed (a save thread).
    void Done();

    int Total() const;
    int Finished() const;
    // Until every save handed over is done, or the time has passed; true when
    // all are done.
    bool WaitFor(std::chrono::milliseconds time) const;
    void Wait() const;

private:
    const bool writesFiles_;
    mutable std::mutex mutex_;
    mutable std::condition_variable done_;
    int total_ = 0;     // under mutex_
    int finished_ = 0;  // under mutex_
};

}  // namespace acquisition

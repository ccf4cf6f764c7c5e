#pragma once
// Runs one blocking transfer (Upload or Download) on a worker thread. The UI
// thread reads the progress, sets the cancel flag and collects the result;
// nothing else is shared.
#include <atomic>
#include <functional>
#include <thread>

namespace cfghost {

class TransferRunner {
public:
    using Transfer = std::function<int(std::atomic<int>* progress, std::atomic<int>* cancel)>;

    ~TransferRunner();

    // Starts the transfer; false when one is still running.
    bool Start(Transfer transfer);
    bool Running() const { return thread_.joinable(); }
    // The transfer has returned and its result waits to be collected.
    bool Finished() const { return finished_.load(); }
    // Waits for the transfer and gives its result.
    int Collect();

    int Progress() const { return progress_.load(); }
    // Asks the transfer to stop. A plug-in clears the cancel cell when its
    // transfer starts, so a request made before that is raised again by
    // KeepCancelling (called while polling) and by Collect.
    void Cancel();
    void KeepCancelling();
    // Cancel was asked since the last Start.
    bool CancelRequested() const { return cancelRequested_; }

private:
    std::thread thread_;
    std::atomic<int> progress_{0};
    std::atomic<int> cancel_{0};
    std::atomic<bool> finished_{false};
    bool cancelRequested_ = false;  // UI thread only
    int result_ = 0;
};

}  // namespace cfghost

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
    void Cancel() { cancel_.store(1); }

private:
    std::thread thread_;
    std::atomic<int> progress_{0};
    std::atomic<int> cancel_{0};
    std::atomic<bool> finished_{false};
    int result_ = 0;
};

}  // namespace cfghost

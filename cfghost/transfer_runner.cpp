/*
 * Runs a blocking transfer on a thread that stays joinable until Collect, so a finished but
 * uncollected transfer still makes Start return false. Progress, cancel and completion cross
 * threads as atomics; result_ is plain and is read after the join.
 */
#include "transfer_runner.h"

#include <chrono>

namespace cfghost {

TransferRunner::~TransferRunner() {
    // Destroying a std::thread that is still joinable ends the process.
    if (thread_.joinable()) {
        Cancel();
        Collect();
    }
}

bool TransferRunner::Start(Transfer transfer) {
    if (thread_.joinable()) return false;
    progress_.store(0);
    cancel_.store(0);
    cancelRequested_ = false;
    finished_.store(false);
    thread_ = std::thread([this, transfer = std::move(transfer)] {
        result_ = transfer(&progress_, &cancel_);
        finished_.store(true);  // publishes result_ to the thread that sees it set
    });
    return true;
}

void TransferRunner::Cancel() {
    cancelRequested_ = true;
    cancel_.store(1);
}

void TransferRunner::KeepCancelling() {
    if (cancelRequested_ && !finished_.load()) cancel_.store(1);
}

int TransferRunner::Collect() {
    // The transfer may clear the cell after Cancel set it, so a join alone could wait for the
    // whole transfer.
    while (cancelRequested_ && thread_.joinable() && !finished_.load()) {
        cancel_.store(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (thread_.joinable()) thread_.join();
    finished_.store(false);
    return result_;
}

}  // namespace cfghost

#include "transfer_runner.h"

namespace cfghost {

TransferRunner::~TransferRunner() {
    if (thread_.joinable()) {
        cancel_.store(1);
        thread_.join();
    }
}

bool TransferRunner::Start(Transfer transfer) {
    if (thread_.joinable()) return false;
    progress_.store(0);
    cancel_.store(0);
    finished_.store(false);
    thread_ = std::thread([this, transfer = std::move(transfer)] {
        result_ = transfer(&progress_, &cancel_);
        finished_.store(true);  // publishes result_ to the thread that sees it set
    });
    return true;
}

int TransferRunner::Collect() {
    if (thread_.joinable()) thread_.join();
    finished_.store(false);
    return result_;
}

}  // namespace cfghost

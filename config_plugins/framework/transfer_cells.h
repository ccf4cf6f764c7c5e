#pragma once
// The progress and cancel cells through which an Upload or Download reports to
// its host: the host's atomics, or cells of the transfer's own when the host
// passed none. Both start at 0. Each engine says when its transfers give way
// to a cancel request; the cell is only ever looked at between steps, so a
// step once begun is finished.
#include <atomic>

namespace cfg {

enum class CancelRule {
    kNever,        // once started, the transfer runs to its end
    kWhenOne,      // between steps, when the cell holds exactly 1
    kWhenNonZero,  // between steps, when the cell holds anything but 0
};

class TransferCells {
public:
    static constexpr int kComplete = 100;

    TransferCells(std::atomic<int>* progress, std::atomic<int>* cancel, CancelRule rule)
        : progress_(progress != nullptr ? progress : &ownProgress_),
          cancel_(cancel != nullptr ? cancel : &ownCancel_),
          rule_(rule) {
        progress_->store(0);
        cancel_->store(0);
    }
    TransferCells(const TransferCells&) = delete;
    TransferCells& operator=(const TransferCells&) = delete;

    // The progress cell itself, for a step that reports through a reference.
    std::atomic<int>& Progress() { return *progress_; }
    void Add(int share) { progress_->fetch_add(share); }
    void Set(int percent) { progress_->store(percent); }
    void Complete() { progress_->store(kComplete); }

    // Whether the host asked the transfer to stop and the engine lets it.
    bool Cancelled() const {
        switch (rule_) {
            case CancelRule::kNever: return false;
            case CancelRule::kWhenOne: return cancel_->load() == 1;
            case CancelRule::kWhenNonZero: return cancel_->load() != 0;
        }
        return false;
    }

private:
    std::atomic<int> ownProgress_{0};
    std::atomic<int> ownCancel_{0};
    std::atomic<int>* progress_;
    std::atomic<int>* cancel_;
    CancelRule rule_;
};

}  // namespace cfg

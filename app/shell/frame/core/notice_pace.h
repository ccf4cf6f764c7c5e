#pragma once
// How often the window handles a notice that any number of acquiring
// instruments may send at any moment (the device list changed, new live
// values): at once after a quiet interval, else when the interval that began
// with the last handling ends. The notices that come meanwhile are that one
// handling, so a plant whose instruments' records are refused and written by
// turns costs one repaint an interval, whatever the number of flips.
#include <cstdint>
#include <optional>

namespace frame {

class NoticePace {
public:
    explicit NoticePace(int64_t intervalMs) : intervalMs_(intervalMs) {}

    // How long a notice that came at `nowMs` (a steady clock's
    // milliseconds) waits before it is handled.
    int64_t WaitMs(int64_t nowMs) const;
    // It was handled at `nowMs`.
    void Handled(int64_t nowMs) { handledAt_ = nowMs; }

private:
    const int64_t intervalMs_;
    std::optional<int64_t> handledAt_;
};

}  // namespace frame

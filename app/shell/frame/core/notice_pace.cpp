/*
 * Computes how long a notice still has to wait.
 */
#include "shell/frame/core/notice_pace.h"

#include <algorithm>

namespace frame {

int64_t NoticePace::WaitMs(int64_t nowMs) const {
    if (!handledAt_) return 0;
    // Handled at 1000, interval 500: at 1200 it waits 300.
    return std::max<int64_t>(0, *handledAt_ + intervalMs_ - nowMs);
}

}  // namespace frame

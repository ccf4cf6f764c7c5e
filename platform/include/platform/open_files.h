#pragma once
// The process's open-files limit. A plant of many lines and instruments needs
// more descriptors than the soft limit a desktop session commonly gives (1024),
// while the hard limit is usually far higher: the program raises its soft limit
// at start, and a file or socket it cannot open for want of descriptors is
// told with how many are open and the limit.
#include <optional>

namespace platform {

// The soft limit a start raises to at most: enough for thousands of
// instruments, low enough that libraries walking the descriptor table stay
// quick.
inline constexpr long kWantedOpenFiles = 65536;

// Raises the soft open-files limit toward the hard one (at most to `wanted`);
// never lowers it. The soft limit afterwards; nothing when the system does
// not tell it.
std::optional<long> RaiseOpenFilesLimit(long wanted = kWantedOpenFiles);

// Descriptors open now, and the soft limit (negative when unlimited or
// unknown).
struct DescriptorUse {
    int open = 0;
    long limit = -1;
};
DescriptorUse CurrentDescriptorUse();

// Whether an errno says the process (EMFILE) or the system (ENFILE) has no
// descriptor left.
bool OutOfDescriptors(int error);

}  // namespace platform

#include "platform/open_files.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace platform {
namespace {

// How far a count without the listing looks.
constexpr long kCountedPlaces = 1L << 20;
// An eighth of the limit, within these bounds.
constexpr long kFewestReserved = 16;
constexpr long kMostReserved = 128;

// The soft limit; negative when there is none.
long SoftLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return -1;
    return static_cast<long>(limit.rlim_cur);
}

}  // namespace

std::optional<long> RaiseOpenFilesLimit(long wanted) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return std::nullopt;
    const rlim_t target = limit.rlim_max == RLIM_INFINITY ? static_cast<rlim_t>(wanted)
                                                          : std::min(limit.rlim_max, static_cast<rlim_t>(wanted));
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < target) {
        rlimit raised = limit;
        raised.rlim_cur = target;
        // Refused (a system maximum below the hard limit): the old one stays.
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
    }
    return limit.rlim_cur == RLIM_INFINITY ? -1 : static_cast<long>(limit.rlim_cur);
}

DescriptorUse CurrentDescriptorUse(const std::function<bool(const std::string& file)>& leaveOut) {
    DescriptorUse use;
    use.limit = SoftLimit();
    use.reserved = ReservedDescriptors(use.limit);
    // The listing's own descriptor, counted and taken off below, whatever
    // `leaveOut` says of it.
    const std::string listing = "/proc/" + std::to_string(getpid()) + "/fd";
    const auto counted = [&](const std::filesystem::path& entry) {
        if (!leaveOut) return true;
        std::error_code closed;
        const std::string file = std::filesystem::read_symlink(entry, closed).string();
        return !closed && (file == listing || !leaveOut(file));
    };
    std::error_code error;
    std::filesystem::directory_iterator it("/proc/self/fd", error);
    if (!error) {
        for (std::filesystem::directory_iterator end; !error && it != end; it.increment(error)) {
            use.open += counted(it->path());
        }
        // The listing's own descriptor is not counted.
        if (use.open > 0) --use.open;
        return use;
    }
    // No descriptor left even for the listing: each place of the table is
    // asked in turn.
    const long places = use.limit > 0 ? std::min(use.limit, kCountedPlaces) : kCountedPlaces;
    for (int fd = 0; fd < places; ++fd) {
        use.open += fcntl(fd, F_GETFD) != -1 && counted("/proc/self/fd/" + std::to_string(fd));
    }
    return use;
}

bool OutOfDescriptors(int error) { return error == EMFILE || error == ENFILE; }

long ReservedDescriptors(long limit) {
    if (limit < 0) return 0;
    return std::clamp(limit / 8, kFewestReserved, kMostReserved);
}

long LimitLeaving(long descriptors) {
    long limit = descriptors;
    while (limit - ReservedDescriptors(limit) < descriptors) ++limit;
    return limit;
}

bool LeavesReserve(int fd) {
    const long limit = SoftLimit();
    return limit < 0 || fd < limit - ReservedDescriptors(limit);
}

bool LeavesToolkitShare(int fd) {
    const long limit = SoftLimit();
    return limit < 0 || fd < limit - kToolkitDescriptors;
}

int OpenDataFile(const std::string& path, int flags, mode_t mode) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    if (fd < 0 || LeavesToolkitShare(fd)) return fd;
    ::close(fd);
    errno = EMFILE;
    return -1;
}

bool NextLeavesReserve() {
    const int probe = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (probe < 0) return false;
    ::close(probe);
    return LeavesReserve(probe);
}

}  // namespace platform

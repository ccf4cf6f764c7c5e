#pragma once
// NoDescriptorLeft lowers the process's open-files limit for the life of the
// object so that the next descriptor the process asks for is refused with
// EMFILE: a plant
// that has spent every descriptor, for tests that cannot open a thousand
// files first. Descriptors already open stay usable.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace testing_support {

class NoDescriptorLeft {
public:
    NoDescriptorLeft() {
        getrlimit(RLIMIT_NOFILE, &old_);
        // The lowest free place: the limit below it refuses every new one.
        const int free = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (free < 0) return;
        ::close(free);
        rlimit lowered = old_;
        lowered.rlim_cur = static_cast<rlim_t>(free);
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~NoDescriptorLeft() { setrlimit(RLIMIT_NOFILE, &old_); }
    NoDescriptorLeft(const NoDescriptorLeft&) = delete;
    NoDescriptorLeft& operator=(const NoDescriptorLeft&) = delete;

private:
    rlimit old_{};
};

// Lowers the limit so that a few descriptors are left, all of them inside the
// part the program keeps for its windows and saves (platform/open_files.h):
// the acquisition's opens are refused while the rest of the process (and a
// sanitizer's runtime) still opens what it needs.
class InsideReserve {
public:
    InsideReserve() {
        getrlimit(RLIMIT_NOFILE, &old_);
        const int free = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (free < 0) return;
        ::close(free);
        rlimit lowered = old_;
        lowered.rlim_cur = static_cast<rlim_t>(free + kLeft);
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~InsideReserve() { setrlimit(RLIMIT_NOFILE, &old_); }
    InsideReserve(const InsideReserve&) = delete;
    InsideReserve& operator=(const InsideReserve&) = delete;

    // Fewer than the smallest reserve.
    static constexpr int kLeft = 8;

private:
    rlimit old_{};
};

}  // namespace testing_support

#pragma once
// Lowers the process's open-files limit for the life of the object, for tests
// that cannot open a thousand files first. Descriptors already open stay
// usable.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace testing_support {

// The limit a few places above the lowest free descriptor (all below it are
// taken): `left` more can be opened.
class DescriptorsLeft {
public:
    explicit DescriptorsLeft(int left) {
        getrlimit(RLIMIT_NOFILE, &old_);
        const int free = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (free < 0) return;
        ::close(free);
        rlimit lowered = old_;
        lowered.rlim_cur = static_cast<rlim_t>(free + left);
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~DescriptorsLeft() { setrlimit(RLIMIT_NOFILE, &old_); }
    DescriptorsLeft(const DescriptorsLeft&) = delete;
    DescriptorsLeft& operator=(const DescriptorsLeft&) = delete;

private:
    rlimit old_{};
};

// A plant that has spent every descriptor: the next one asked for is refused
// with EMFILE.
class NoDescriptorLeft : public DescriptorsLeft {
public:
    NoDescriptorLeft() : DescriptorsLeft(0) {}
};

// A few left, all inside the part the program keeps for its windows and
// saves (platform/open_files.h): the acquisition's opens are refused while the
// rest of the process (and a sanitizer's runtime) still opens what it needs.
class InsideReserve : public DescriptorsLeft {
public:
    InsideReserve() : DescriptorsLeft(kLeft) {}
    // Fewer than the smallest reserve.
    static constexpr int kLeft = 8;
};

}  // namespace testing_support

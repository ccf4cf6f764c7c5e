// The open-files limit: a start raises the soft limit toward the hard one and
// never lowers it, and the count of open descriptors is told even when none is
// left to list them with.
#include "platform/open_files.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "temp_folder.h"

namespace {

// The test's process limits, put back however the test ends.
class KeptLimit {
public:
    KeptLimit() { getrlimit(RLIMIT_NOFILE, &kept_); }
    ~KeptLimit() { setrlimit(RLIMIT_NOFILE, &kept_); }
    const rlimit& Kept() const { return kept_; }

private:
    rlimit kept_{};
};

void SetSoft(rlim_t soft) {
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    limit.rlim_cur = soft;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
}

rlim_t Soft() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    return limit.rlim_cur;
}

TEST(OpenFilesLimit, RaisesTheSoftLimitTowardTheHardOneAndNeverLowersIt) {
    const KeptLimit kept;
    const rlim_t hard = kept.Kept().rlim_max;
    if (hard != RLIM_INFINITY && hard < 300) GTEST_SKIP() << "a hard limit of " << hard << " leaves no room";
    struct Case {
        rlim_t soft;
        long wanted;
        rlim_t expected;
    };
    const rlim_t top = hard == RLIM_INFINITY ? 100000 : hard;
    for (const Case c : {Case{256, 280, 280},                               // raised to what is wanted
                         Case{256, 200, 256},                               // never lowered
                         Case{256, static_cast<long>(top) + 1000, top}}) {  // at most the hard limit
        SetSoft(c.soft);
        const std::optional<long> now = platform::RaiseOpenFilesLimit(c.wanted);
        EXPECT_EQ(Soft(), c.expected) << c.soft << " wanted " << c.wanted;
        ASSERT_TRUE(now.has_value());
        EXPECT_EQ(*now, static_cast<long>(c.expected));
    }
}

// Those of the files left out are not counted, also when the count cannot
// list the descriptors.
TEST(OpenFilesLimit, CountsTheOpenDescriptorsEvenWhenNoneIsLeft) {
    const KeptLimit kept;
    const testing_support::TempFolder folder("open-files");
    const std::string countedPath = folder.path() + "/counted";
    const int countedFd = ::open(countedPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(countedFd, 0);
    const std::string counted = std::filesystem::canonical(countedPath).string();
    const auto allButCounted = [&](const std::string& file) { return file != counted; };
    const platform::DescriptorUse before = platform::CurrentDescriptorUse();
    ASSERT_GT(before.open, 3);  // at least the standard streams and the file
    EXPECT_EQ(platform::CurrentDescriptorUse(allButCounted).open, 1);
    std::vector<int> opened;
    for (int i = 0; i < 5; ++i) opened.push_back(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    EXPECT_EQ(platform::CurrentDescriptorUse().open, before.open + 5);

    // Every descriptor taken: the listing itself cannot be opened.
    SetSoft(static_cast<rlim_t>(before.open + 5 + 20));
    int error = 0;
    for (;;) {
        const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            error = errno;
            break;
        }
        opened.push_back(fd);
    }
    const platform::DescriptorUse full = platform::CurrentDescriptorUse();
    const int fullCounted = platform::CurrentDescriptorUse(allButCounted).open;
    for (int fd : opened) ::close(fd);
    // Told only now: a failure's message needs descriptors.
    EXPECT_TRUE(platform::OutOfDescriptors(error));
    EXPECT_EQ(full.limit, before.open + 5 + 20);
    EXPECT_EQ(full.open, full.limit);
    EXPECT_EQ(fullCounted, 1);
    EXPECT_EQ(platform::CurrentDescriptorUse().open, before.open);
    ::close(countedFd);
}

// Opens for lines and records stop short of the limit: the last eighth (16
// to 128) is the program's own.
TEST(OpenFilesLimit, TheLastDescriptorsAreKeptForTheProgram) {
    EXPECT_EQ(platform::ReservedDescriptors(1024), 128);
    EXPECT_EQ(platform::ReservedDescriptors(400), 50);
    EXPECT_EQ(platform::ReservedDescriptors(64), 16);
    EXPECT_EQ(platform::ReservedDescriptors(-1), 0) << "no limit";
    // The least limit that keeps as many outside its reserve.
    EXPECT_EQ(platform::LimitLeaving(10), 26);
    EXPECT_EQ(platform::LimitLeaving(787), 899);
    EXPECT_EQ(platform::LimitLeaving(1000), 1128);

    const KeptLimit kept;
    const platform::DescriptorUse before = platform::CurrentDescriptorUse();
    // Room for the largest reserve and some descriptors beyond it, however
    // many this process has open already.
    const rlim_t limit = static_cast<rlim_t>(before.open + platform::ReservedDescriptors(1 << 20) + 64);
    SetSoft(limit);
    EXPECT_EQ(platform::CurrentDescriptorUse().reserved, platform::ReservedDescriptors(static_cast<long>(limit)));
    std::vector<int> opened;
    while (platform::NextLeavesReserve()) opened.push_back(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    ASSERT_FALSE(opened.empty());
    const int next = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(next, 0) << "the reserve is still there for the program";
    EXPECT_FALSE(platform::LeavesReserve(next));
    EXPECT_TRUE(platform::LeavesReserve(opened.back()));
    EXPECT_EQ(static_cast<long>(next),
              static_cast<long>(limit) - platform::ReservedDescriptors(static_cast<long>(limit)));
    opened.push_back(next);

    // Files of data (a history file opened, a save) go on into the reserve
    // and stop short of the toolkit's last few, which a window needs; a save
    // refused there leaves no file behind.
    for (int fd; (fd = platform::OpenDataFile("/dev/null", O_RDONLY)) >= 0;) opened.push_back(fd);
    EXPECT_EQ(errno, EMFILE);
    const testing_support::TempFolder folder("open-files");
    std::string temporary;
    EXPECT_LT(platform::CreateTemporaryBeside(folder.path() + "/saved.TMX", temporary), 0);
    EXPECT_EQ(errno, EMFILE);
    EXPECT_FALSE(std::filesystem::exists(temporary)) << temporary;
    const int toolkit = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    EXPECT_EQ(static_cast<long>(toolkit), static_cast<long>(limit) - platform::kToolkitDescriptors)
        << "the toolkit's are there";
    ::close(toolkit);
    for (int fd : opened) ::close(fd);
}

}  // namespace

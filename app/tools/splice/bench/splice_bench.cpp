// Splicing two generated files of 5 million records each, with a gap between
// them: the time the splice takes and the peak memory of the process before
// and after it (the splice streams, so the peak must not grow with the
// files). Run under /usr/bin/time -v for the process's own figures.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "family_bench.h"
#include "history_folder.h"
#include "tools/splice/splice_session.h"

namespace {

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(SpliceBench, TwoFilesOfFiveMillionRecords) {
    constexpr uint64_t kRecords = 5'000'000;
    constexpr int64_t kStart = 1'500'000'000;
    plotparse_test::UseFixedTimeZone();
    const plotparse_test::InstalledFamilies families;
    const auto pattern = tools_testing::HistoryTemplate::FromSimulator();
    const std::string folder = plotparse_test::DataPath("bench");
    const std::string ext = pattern.Extension();
    const int64_t secondStart = kStart + static_cast<int64_t>(kRecords + 100) * 60;
    ASSERT_TRUE(tools_testing::WriteFolder(
        pattern, folder, {{"one." + ext, kStart, 60, kRecords, 1}, {"two." + ext, secondStart, 60, kRecords, 2}}));
    const long beforeSplice = PeakKilobytes();

    auto open = families.NewManager();
    ASSERT_TRUE(open->OpenFile(folder + "/one." + ext));
    splice::SpliceSession session(open, [&] { return families.NewManager(); });
    session.Rebuild(0);
    session.SpliceAll();
    const std::string target = folder + "/joined." + ext;
    const auto began = std::chrono::steady_clock::now();
    ASSERT_EQ(splice::WriteSplicedFile(session.Plan(target), nullptr, nullptr), splice::SpliceResult::kWritten);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const auto bytes = std::filesystem::file_size(target);
    std::printf("splice of 2 x %llu records (%u bytes each): %.2f s, %.1f MB written, %.1f MB/s\n",
                static_cast<unsigned long long>(kRecords), pattern.RecordSize(), seconds, bytes / 1e6,
                bytes / 1e6 / seconds);
    std::printf("peak resident memory: %ld kB before the splice, %ld kB after it\n", beforeSplice, PeakKilobytes());
}

}  // namespace

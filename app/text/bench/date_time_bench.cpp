// The date and time texts of a data list: one FormatDateTimeText per row, with
// the user's formats fixed by Regional.ini or taken from the locale, on one
// thread and on four at once. The aim is a few microseconds a call.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/profile.h"
#include "text/date_time_text.h"

namespace {

constexpr int64_t kFirstRow = 1741315845;  // 2025-03-07 02:50:45 UTC

void WriteProfile(bool present) {
    const std::string profile = app_text::RegionalProfilePath();
    if (!present) {
        std::filesystem::remove(profile);
        return;
    }
    std::filesystem::create_directories(std::filesystem::path(profile).parent_path());
    platform::ProfileWriteString(profile, "International", "sShortDate", "yyyy/M/d");
    platform::ProfileWriteString(profile, "International", "sTimeFormat", "HH:mm:ss");
}

void DateTimeText(benchmark::State& state) {
    if (state.thread_index() == 0) WriteProfile(state.range(0) != 0);
    int64_t row = kFirstRow;
    for (auto _ : state) benchmark::DoNotOptimize(app_text::FormatDateTimeText(row++, false));
    state.SetItemsProcessed(state.iterations());
}
// Argument 1: the formats come from Regional.ini; 0: from the locale.
BENCHMARK(DateTimeText)->ArgName("profile")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(DateTimeText)->ArgName("profile")->Arg(1)->Threads(4)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // A data folder of its own, so the user's Regional.ini is neither read nor touched.
    char folder[] = "/tmp/taveric-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr) return 1;
    setenv("XDG_DATA_HOME", folder, 1);
    setenv("TZ", "Asia/Shanghai", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(folder);
    return 0;
}

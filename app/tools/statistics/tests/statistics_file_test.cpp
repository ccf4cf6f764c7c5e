// A history file as the family analyzers write it (records generated from
// the head of a file uploaded from the simulated instrument), opened as the
// program opens it: the statistics over a range of it agree with the
// reference script over the values the file's analyzer reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "family_bench.h"
#include "golden_stats.h"
#include "history_folder.h"
#include "tools/statistics/statistics_table.h"

namespace statistics_test {
namespace {

using namespace statistics;

constexpr int64_t kFirst = 1700000040;
constexpr uint32_t kInterval = 60;
constexpr uint64_t kCount = 300;

TEST(StatisticsOfAHistoryFile, AgreeWithTheReference) {
    plotparse_test::UseFixedTimeZone();
    const plotparse_test::InstalledFamilies families;
    const tools_testing::HistoryTemplate pattern = tools_testing::HistoryTemplate::FromSimulator();
    const std::string folder = plotparse_test::DataPath("statistics");
    std::filesystem::create_directories(folder);
    const std::string name = "plant." + pattern.Extension();
    ASSERT_TRUE(pattern.Write(folder, {.name = name, .firstTime = kFirst, .interval = kInterval, .count = kCount}));
    const std::string path = folder + "/" + name;
    // The file for trying the program by hand.
    std::filesystem::create_directories(TAVERIC_TEST_ARTIFACT_DIR);
    std::filesystem::copy_file(path, std::string(TAVERIC_TEST_ARTIFACT_DIR) + "/" + name,
                               std::filesystem::copy_options::overwrite_existing);

    const auto data = families.NewManager();
    ASSERT_TRUE(data->OpenFile(path));
    const _tagDevConfig& config = *data->Config();
    ASSERT_EQ(config.FirstTime, kFirst);
    const std::vector<int> channels = ShownChannels(config);
    ASSERT_FALSE(channels.empty());
    ASSERT_EQ(channels[0], 0);
    // A range inside the file, and the values the file's analyzer reads there
    // for the reference.
    const int64_t start = kFirst + 100 * kInterval;
    const int64_t end = kFirst + 250 * kInterval;
    Series series(channels.size());
    for (size_t c = 0; c < channels.size(); ++c) {
        for (int64_t t = start; t <= end; t += kInterval) {
            double value = 0;
            const bool readable = data->GetNormalizedValue(0, &value, nullptr, channels[c], t) == kValueValid;
            series[c].push_back(readable ? std::optional<double>(value) : std::nullopt);
        }
    }
    // Limits and levels a quarter in from either end of the first channel's values.
    double low = 1e300, high = -1e300;
    for (const auto& v : series[0]) {
        ASSERT_TRUE(v.has_value());
        low = std::min(low, *v);
        high = std::max(high, *v);
    }
    ASSERT_LT(low, high);
    const double lower = low + (high - low) / 4, upper = high - (high - low) / 4;
    const StatRequest request{
        .start = start, .end = end, .lower = lower, .upper = upper, .pulseLow = lower, .pulseHigh = upper};
    ASSERT_EQ(CheckRange(config, request.start, request.end), 0);
    const std::atomic<bool> cancel{false};
    const StatOutcome outcome = RunStatistics(MakePlan(config, request), DataReader(*data), cancel);
    ASSERT_EQ(outcome.status, RunStatus::Done);
    EXPECT_GT(outcome.channels[0].secondsAbove, 0);
    EXPECT_GT(outcome.channels[0].secondsBelow, 0);

    const std::vector<Golden> golden = GoldenStatistics(series, static_cast<int>(kInterval), request);
    ASSERT_EQ(golden.size(), outcome.channels.size());
    for (size_t c = 0; c < golden.size(); ++c)
        ExpectMatches(outcome.channels[c], golden[c], "channel " + std::to_string(c));
    for (const ChannelStat& stat : outcome.channels) EXPECT_EQ(stat.samples, 151u);
}

}  // namespace
}  // namespace statistics_test

#pragma once
// Series sampled from a table and their statistics by the reference script
// statistics_golden.py (python3, independent of the program's code).
#include <optional>
#include <string>
#include <vector>

#include "tools/statistics/statistics_run.h"

namespace statistics_test {

// One series per channel, one entry per record time; none: unreadable.
using Series = std::vector<std::vector<std::optional<double>>>;

// The reference's line for one channel.
struct Golden {
    uint64_t samples = 0;
    std::optional<double> maximum, minimum, mean, mkt;
    int64_t below = 0;
    int64_t above = 0;
    int pulses = 0;
};

// The request's levels and the interval, with the series, through the script.
std::vector<Golden> GoldenStatistics(const Series& series, int interval, const statistics::StatRequest& levels);

// A reader over the series: channel c at start + k * interval.
statistics::SampleReader SeriesReader(const Series& series, int64_t start, int interval);

// Checks a run's channel against the reference.
void ExpectMatches(const statistics::ChannelStat& stat, const Golden& golden, const std::string& what);

}  // namespace statistics_test

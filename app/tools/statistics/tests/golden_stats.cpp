/*
 * Gets reference statistics from a Python script and compares a run's result with them.
 * GoldenStatistics writes the series and levels as JSON, runs the script on that file and parses
 * one printed line per channel. SeriesReader serves the same series to the code under test, so
 * both sides see the same values and gaps. ExpectMatches then compares channel by channel.
 */
#include "golden_stats.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "analyzer_interface.h"
#include "run_python.h"

namespace statistics_test {
namespace {

std::string Number(double v) {
    std::ostringstream out;
    out.precision(17);
    out << v;
    return out.str();
}

// "None" is how Python prints a missing value; any other word must be a number, or stod throws.
std::optional<double> Read(const std::string& word) {
    if (word == "None") return std::nullopt;
    return std::stod(word);
}

}  // namespace

std::vector<Golden> GoldenStatistics(const Series& series, int interval, const statistics::StatRequest& levels) {
    std::ostringstream json;
    json << "{\"interval\": " << interval << ", \"lower\": " << Number(levels.lower)
         << ", \"upper\": " << Number(levels.upper) << ", \"low\": " << Number(levels.pulseLow)
         << ", \"high\": " << Number(levels.pulseHigh) << ", \"channels\": [";
    for (size_t c = 0; c < series.size(); ++c) {
        json << (c ? ", [" : "[");
        for (size_t k = 0; k < series[c].size(); ++k) {
            // An unreadable sample becomes null and keeps its place, so later samples stay at
            // their record times.
            json << (k ? ", " : "") << (series[c][k] ? Number(*series[c][k]) : "null");
        }
        json << "]";
    }
    json << "]}";
    const std::string input = std::string(std::getenv("XDG_DATA_HOME")) + "/golden_input.json";
    // The unnamed stream closes at the end of this statement, so the file is complete before
    // Python opens it.
    std::ofstream(input) << json.str();
    std::ifstream scriptFile(TAVERIC_SOURCE_DIR "/app/tools/statistics/tests/statistics_golden.py");
    std::stringstream script;
    script << scriptFile.rdbuf();
    // The script goes over as text, with the path of the JSON file as its one argument.
    const testing_support::PythonResult result = testing_support::RunPython(script.str(), {input});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    std::vector<Golden> lines;
    std::istringstream out(result.output);
    std::string line;
    while (std::getline(out, line)) {
        std::istringstream words(line);
        std::string w[8];
        // The words come in a fixed order: samples, maximum, minimum, mean, MKT, seconds below,
        // seconds above, pulses.
        for (std::string& word : w) words >> word;
        lines.push_back(Golden{.samples = std::stoull(w[0]),
                               .maximum = Read(w[1]),
                               .minimum = Read(w[2]),
                               .mean = Read(w[3]),
                               .mkt = Read(w[4]),
                               .below = std::stoll(w[5]),
                               .above = std::stoll(w[6]),
                               .pulses = std::stoi(w[7])});
    }
    EXPECT_EQ(lines.size(), series.size()) << result.output;
    return lines;
}

statistics::SampleReader SeriesReader(const Series& series, int64_t start, int interval) {
    // The series is captured by reference and must outlive the reader.
    return
        [&series, start, interval](int channel, int64_t first, int64_t step, int count, double* values, int* states) {
            const auto& samples = series.at(static_cast<size_t>(channel));
            for (int i = 0; i < count; ++i) {
                // Turns a time back into an index: with start 1000 and interval 60, time 1120
                // gives 2.
                const int64_t k = (first + i * step - start) / interval;
                const bool readable = k >= 0 && k < static_cast<int64_t>(samples.size()) && samples[k];
                states[i] = readable ? kValueValid : kValueMissing;
                if (readable) values[i] = *samples[k];
            }
        };
}

void ExpectMatches(const statistics::ChannelStat& stat, const Golden& golden, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(stat.samples, golden.samples);
    // Without samples the reference values may be empty, and they must not be dereferenced then.
    if (golden.samples > 0) {
        EXPECT_DOUBLE_EQ(stat.maximum, *golden.maximum);
        EXPECT_DOUBLE_EQ(stat.minimum, *golden.minimum);
        // Means and MKT come from sums that may round differently in the two programs, hence a
        // tolerance.
        EXPECT_NEAR(stat.Mean(), *golden.mean, 1e-9);
        EXPECT_NEAR(stat.Mkt(), *golden.mkt, 1e-9);
    }
    EXPECT_EQ(stat.secondsBelow, golden.below);
    EXPECT_EQ(stat.secondsAbove, golden.above);
    EXPECT_EQ(stat.pulses, golden.pulses);
}

}  // namespace statistics_test

// A history file as the family analyzers write it: the head of a file that
// live acquisition from the simulated ZM44744 saved, with records of our own,
// one of whose values is the instrument's code for "no value". The file is
// opened as the program opens it; the statistics over a range of it agree
// with the reference script over the values the file's analyzer reads, and
// the unreadable value is left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "device_config.h"
#include "family_bench.h"
#include "golden_stats.h"
#include "history_reader.h"
#include "history_writer.h"
#include "record_source.h"
#include "tools/statistics/statistics_table.h"

namespace statistics_test {
namespace {

using namespace statistics;
using namespace plotparse_test;

constexpr int64_t kFirst = 1700000040;
constexpr uint32_t kInterval = 60;
constexpr uint64_t kCount = 300;
constexpr uint64_t kSpoiled = 123;     // the record whose first channel has no value
constexpr uint16_t kNoValue = 0x80A7;  // the instrument's code for it

// Channel c of record k: a triangle of raw values 100 .. 700, shifted by the
// channel, but the second channel a square wave between 100 and 700 (five
// records each); the first channel of record kSpoiled holds kNoValue.
class TriangleRecords final : public plotparse::RecordSource {
public:
    TriangleRecords(uint32_t size, int channels) : size_(size), channels_(channels) {}
    uint64_t Count() const override { return kCount; }
    int64_t FirstTime() const override { return kFirst; }
    uint32_t Interval() const override { return kInterval; }
    uint32_t RecordSize() const override { return size_; }
    bool ReadRecords(uint64_t first, uint64_t count, uint8_t* out) const override {
        if (first + count > kCount) return false;
        for (uint64_t k = first; k < first + count; ++k, out += size_) {
            std::memset(out, 0, size_);
            for (int c = 0; c < channels_ && 2 * c + 1 < static_cast<int>(size_); ++c) {
                const int64_t phase = (static_cast<int64_t>(k) + 13 * c) % 60;
                auto raw = static_cast<uint16_t>(100 + 20 * (phase < 30 ? phase : 60 - phase));
                if (c == 1) raw = (k / 5) % 2 == 0 ? 100 : 700;
                if (k == kSpoiled && c == 0) raw = kNoValue;
                out[2 * c] = static_cast<uint8_t>(raw & 0xFF);
                out[2 * c + 1] = static_cast<uint8_t>(raw >> 8);
            }
        }
        return true;
    }

private:
    uint32_t size_;
    int channels_;
};

// The head of a ZM44744 history file saved after a short live acquisition.
plotparse::HistoryMeta AcquiredHead(const InstalledFamilies& families, std::string* extension) {
    SimulatedInstrument instrument("ZM44744", Line::kTcp, 1);
    CModbusR& link = instrument.link();
    const std::string identity = ReadIdentity(link);
    EXPECT_FALSE(identity.empty());
    const auto live = families.NewManager();
    EXPECT_TRUE(live->AttachDevice(identity, "CFG1-statistics", acquisition::DataMode::DeviceConfig));
    std::atomic<int> progress{0};
    std::atomic<int> cancel{0};
    EXPECT_EQ(live->Analyzer()->ReadDeviceConfig(&link, &progress, &cancel), 0);
    live->AdoptAnalyzerConfig();
    EXPECT_TRUE(live->CreateTempStore(identity, acquisition::DataMode::Live));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (live->Config()->LastTime <= live->Config()->FirstTime && std::chrono::steady_clock::now() < deadline) {
        live->Analyzer()->FetchDeviceData(0, &link, 0);
        live->Analyzer()->RefreshLiveData();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    *extension = live->GetFileExt();
    const std::string path = DataPath("acquired." + *extension);
    EXPECT_TRUE(live->SaveFile(path, 0, 0));
    plotparse::HistoryError error = plotparse::HistoryError::kNone;
    const auto reader = plotparse::HistoryReader::Open(path, &error);
    EXPECT_NE(reader, nullptr) << plotparse::HistoryErrorText(error);
    return reader ? reader->Meta() : plotparse::HistoryMeta{};
}

TEST(StatisticsOfAHistoryFile, AgreeWithTheReferenceAndLeaveTheUnreadableValueOut) {
    UseFixedTimeZone();
    const InstalledFamilies families;
    std::string extension;
    plotparse::HistoryMeta meta = AcquiredHead(families, &extension);
    ASSERT_GT(meta.recordSize, 2u);
    const int channels = std::min<int>(meta.config.ChannelCount, static_cast<int>(meta.recordSize / 2));
    meta.labels = plotparse::LabelList();
    meta.recordInterval = kInterval;
    meta.firstTime = kFirst;
    plotparse::SetRecordSpan(meta.config, meta.config.ChannelCount, kInterval, kCount, kFirst);
    const std::string name = "plant." + extension;
    const std::string path = DataPath(name);
    const TriangleRecords records(meta.recordSize, channels);
    ASSERT_TRUE(plotparse::WriteHistoryFile(path, meta, &records, 0, kCount));
    // The file for trying the program by hand.
    std::filesystem::create_directories(TAVERIC_TEST_ARTIFACT_DIR);
    std::filesystem::copy_file(path, std::string(TAVERIC_TEST_ARTIFACT_DIR) + "/" + name,
                               std::filesystem::copy_options::overwrite_existing);

    const auto data = families.NewManager();
    ASSERT_TRUE(data->OpenFile(path));
    const _tagDevConfig& config = *data->Config();
    ASSERT_EQ(config.FirstTime, kFirst);
    const std::vector<int> shown = ShownChannels(config);
    ASSERT_FALSE(shown.empty());
    ASSERT_GE(shown.size(), 2u);
    ASSERT_EQ(shown[0], 0);
    ASSERT_EQ(shown[1], 1);
    double v = 0;
    ASSERT_NE(data->GetNormalizedValue(0, &v, nullptr, 0, kFirst + kSpoiled * kInterval), kValueValid);

    // A range that holds the spoiled record, and the values the file's
    // analyzer reads there, for the reference.
    const int64_t start = kFirst + 100 * kInterval;
    const int64_t end = kFirst + 250 * kInterval;
    Series series(shown.size());
    for (size_t c = 0; c < shown.size(); ++c) {
        for (int64_t t = start; t <= end; t += kInterval) {
            double value = 0;
            const bool readable = data->GetNormalizedValue(0, &value, nullptr, shown[c], t) == kValueValid;
            series[c].push_back(readable ? std::optional<double>(value) : std::nullopt);
        }
    }
    // Limits a quarter in from either end of the first channel's values, pulse
    // levels likewise of the second's.
    const auto quarters = [&series](size_t c) {
        double low = 1e300, high = -1e300;
        for (const auto& value : series[c]) {
            if (!value) continue;
            low = std::min(low, *value);
            high = std::max(high, *value);
        }
        EXPECT_LT(low, high) << c;
        return std::pair{low + (high - low) / 4, high - (high - low) / 4};
    };
    const auto [lower, upper] = quarters(0);
    const auto [pulseLow, pulseHigh] = quarters(1);
    const StatRequest request{
        .start = start, .end = end, .lower = lower, .upper = upper, .pulseLow = pulseLow, .pulseHigh = pulseHigh};
    ASSERT_EQ(CheckRange(config, request.start, request.end), 0);
    const std::atomic<bool> cancel{false};
    const StatOutcome outcome = RunStatistics(MakePlan(config, request), DataReader(*data), cancel);
    ASSERT_EQ(outcome.status, RunStatus::Done);

    const std::vector<Golden> golden = GoldenStatistics(series, static_cast<int>(kInterval), request);
    ASSERT_EQ(golden.size(), outcome.channels.size());
    for (size_t c = 0; c < golden.size(); ++c) {
        ExpectMatches(outcome.channels[c], golden[c], "channel " + std::to_string(shown[c]));
    }
    // 151 record times, one of them unreadable in the first channel.
    EXPECT_EQ(outcome.channels[0].samples, 150u);
    EXPECT_GT(outcome.channels[0].secondsAbove, 0);
    EXPECT_GT(outcome.channels[0].secondsBelow, 0);
    EXPECT_EQ(outcome.channels[1].pulses, 15);  // one every ten records
    EXPECT_GT(outcome.channels[0].minimum, 0) << "the unreadable value is not taken as 0";
}

}  // namespace
}  // namespace statistics_test

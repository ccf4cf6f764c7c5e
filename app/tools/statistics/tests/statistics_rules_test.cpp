// The sampling and the four kinds against the reference script, the range
// checks, a stopped run, the clipboard text and the printed page's layout.
#include <gtest/gtest.h>

#include <cmath>

#include "golden_stats.h"
#include "text/common_texts.h"
#include "tools/statistics/statistics_page.h"
#include "tools/statistics/statistics_table.h"
#include "tools/statistics/statistics_texts.h"
#include "views/dialogs/dialog_texts.h"
#include "views/model/view_texts.h"
#include "views/print/print_texts.h"

namespace statistics_test {
namespace {

using namespace statistics;

// Every series that goes through RunSeries begins at this second, and its samples lie kInterval
// seconds apart.
constexpr int64_t kStart = 1700000000;
constexpr int kInterval = 30;

// Copies the levels and lays the time range over the series: the first channel's length fixes the
// end, which is inclusive. Five samples end at kStart + 4 * 30, so kStart + 120. The series needs
// at least one channel, and that channel at least one sample; further channels should have the
// same length, since only the first is measured.
StatPlan PlanOf(const Series& series, const StatRequest& levels) {
    StatPlan plan{.request = levels, .interval = kInterval, .channels = {}};
    plan.request.start = kStart;
    plan.request.end = kStart + static_cast<int64_t>(series.at(0).size() - 1) * kInterval;
    for (size_t c = 0; c < series.size(); ++c) plan.channels.push_back(static_cast<int>(c));
    return plan;
}

// Runs to the end: the cancel flag is const and false, and no progress callback is passed.
StatOutcome RunSeries(const Series& series, const StatRequest& levels) {
    const std::atomic<bool> cancel{false};
    return RunStatistics(PlanOf(series, levels), SeriesReader(series, kStart, kInterval), cancel);
}

TEST(StatisticsRun, AgreesWithTheReferenceScript) {
    // A short name for an unreadable sample, so that the tables below stay legible.
    const std::nullopt_t gap = std::nullopt;
    const struct Case {
        const char* what;
        StatRequest levels;
        Series series;
    } cases[] = {
        {"20 and 30 degrees in equal parts", {}, {{20.0, 30.0, 20.0, 30.0}}},
        {"a constant", {}, {{121.5, 121.5, 121.5}}},
        {"limits: below 10 and above 50",
         {.lower = 10, .upper = 50},
         {{5.0, 10.0, 11.0, 50.0, 51.0, 70.0, -3.0}, {60.0, 60.0, 60.0, 60.0, 60.0, 60.0, 60.0}}},
        {"pulses between 1 and 4: two clean ones, one rising through a middle sample, one falling through one",
         {.pulseLow = 1, .pulseHigh = 4},
         {{0.0, 5.0, 0.0, 4.0, 1.0, 0.0, 2.5, 5.0, 0.0, 5.0, 2.0, 0.0}}},
        {"unreadable samples are left out, not taken as 0",
         {.lower = 1, .upper = 100, .pulseLow = 1, .pulseHigh = 4},
         {{gap, 20.0, gap, 30.0, gap}, {0.0, 5.0, gap, 0.0, 5.0}, {gap, gap, gap, gap, gap}}},
        {"negative and large values", {.lower = -10, .upper = 150}, {{-40.0, -12.5, 0.0, 160.0, 200.0, 149.9}}},
    };
    // Each case goes through RunStatistics and through the reference, with the same interval and
    // levels, and the results are compared channel by channel.
    for (const Case& c : cases) {
        const StatOutcome outcome = RunSeries(c.series, c.levels);
        ASSERT_EQ(outcome.status, RunStatus::Done);
        const std::vector<Golden> golden = GoldenStatistics(c.series, kInterval, c.levels);
        // This has to be a fatal check, because the loop below uses the golden size to index the
        // outcome's channels.
        ASSERT_EQ(golden.size(), outcome.channels.size()) << c.what;
        for (size_t i = 0; i < golden.size(); ++i) ExpectMatches(outcome.channels[i], golden[i], c.what);
    }
}

TEST(StatisticsRun, KnownValues) {
    // The published example: 20 and 30 degrees in equal parts give 26.26,
    // above the mean of 25.
    const StatOutcome mkt = RunSeries({{20.0, 30.0}}, {});
    // The tolerance of 0.005 accepts just the values that round to the published 26.26.
    EXPECT_NEAR(mkt.channels[0].Mkt(), 26.26, 0.005);
    EXPECT_DOUBLE_EQ(mkt.channels[0].Mean(), 25.0);
    // A rise through a sample between the levels arms nothing.
    EXPECT_EQ(RunSeries({{0.0, 2.0, 5.0, 0.0}}, {.pulseLow = 1, .pulseHigh = 4}).channels[0].pulses, 0);
    // Here 0 lies below the low level of 1 and the very next sample, 5, above the high level of 4,
    // so the return to 0 completes one pulse. With the 2 in between, as above, the count stays 0.
    EXPECT_EQ(RunSeries({{0.0, 5.0, 0.0}}, {.pulseLow = 1, .pulseHigh = 4}).channels[0].pulses, 1);
    // A gap between the low and the high sample does not break the rise.
    EXPECT_EQ(RunSeries({{0.0, std::nullopt, 5.0, 0.0}}, {.pulseLow = 1, .pulseHigh = 4}).channels[0].pulses, 1);
    // One sample: the mean and the MKT are that value; no pulse.
    const StatOutcome one = RunSeries({{37.0}}, {.pulseLow = 1, .pulseHigh = 4});
    // A single reading has no neighbour to rise from or fall to, yet it must count as a sample.
    EXPECT_EQ(one.channels[0].samples, 1u);
    EXPECT_NEAR(one.channels[0].Mkt(), 37.0, 1e-9);
    EXPECT_EQ(one.channels[0].pulses, 0);
    // No readable sample: neither mean nor MKT.
    const StatOutcome none = RunSeries({{std::nullopt, std::nullopt}}, {});
    // Having no samples is told by an infinite result, which cannot be mistaken for a real
    // temperature as 0 could. Either sign passes.
    EXPECT_TRUE(std::isinf(none.channels[0].Mean()));
    EXPECT_TRUE(std::isinf(none.channels[0].Mkt()));
}

// Both ends of the recorded span are inclusive, and each refusal is a text number, with 0 meaning
// accepted. The failing requests miss by as little as one second: 999 against 1000, and 2001
// against 2000.
TEST(StatisticsRun, RangeChecks) {
    _tagDevConfig config{};
    config.FirstTime = 1000;
    config.LastTime = 2000;
    config.RecordInterval = 10;
    // Both times lie inside the record here, so the wrong order alone has to cause the refusal.
    EXPECT_EQ(CheckRange(config, 1500, 1400), 2230);
    EXPECT_EQ(CheckRange(config, 999, 1500), 2231);
    EXPECT_EQ(CheckRange(config, 1500, 2001), 2232);
    EXPECT_EQ(CheckRange(config, 1000, 2000), 0);
    EXPECT_EQ(CheckRange(config, 1500, 1500), 0);
    // The count is the whole number of intervals plus one for the start: 1000 seconds at 10 give
    // 100 + 1, while 9 seconds hold no full interval and give 0 + 1.
    EXPECT_EQ(SampleCount(1500, 1500, 10), 1u);
    EXPECT_EQ(SampleCount(1000, 2000, 10), 101u);
    EXPECT_EQ(SampleCount(1000, 1009, 10), 1u);
    // A file without a record interval would never reach the end.
    config.RecordInterval = 0;
    // The same range was accepted above with an interval of 10, so the interval is the sole reason
    // for this refusal.
    EXPECT_EQ(CheckRange(config, 1000, 2000), kTextNoRecordInterval);
    EXPECT_EQ(SampleCount(1000, 2000, 0), 0u);
    EXPECT_EQ(SampleCount(1000, 2000, -5), 0u);
}

// A range of zero length is the smallest valid run. The reader must be called exactly once, and
// progress must still go from 0 to 100.
TEST(StatisticsRun, EqualEndsGiveOneSampleAndFullProgress) {
    int reads = 0;
    std::vector<int> told;
    const std::atomic<bool> cancel{false};
    const StatOutcome outcome = RunStatistics(
        {.request = {.start = kStart, .end = kStart}, .interval = kInterval, .channels = {4}},
        [&reads](int, int64_t, double* v) {
            ++reads;
            *v = 3;
            return true;
        },
        cancel, [&told](int percent) { told.push_back(percent); });
    EXPECT_EQ(reads, 1);
    // The outcome carries the channel number from the plan, not its position in the list, which
    // would be 0.
    EXPECT_EQ(outcome.channels[0].channel, 4);
    EXPECT_EQ(told, (std::vector<int>{0, 100}));
}

// The range holds 1000001 samples and the reader itself raises the flag during read 250000. The
// exact count afterwards shows that no further sample is fetched once the flag is up.
TEST(StatisticsRun, StopsWhenCancelled) {
    std::atomic<bool> cancel{false};
    int reads = 0;
    std::vector<int> told;
    const StatOutcome outcome = RunStatistics(
        {.request = {.start = 0, .end = 1000000}, .interval = 1, .channels = {0}},
        [&](int, int64_t, double* v) {
            if (++reads == 250000) cancel = true;
            *v = 1;
            return true;
        },
        cancel, [&told](int percent) { told.push_back(percent); });
    EXPECT_EQ(outcome.status, RunStatus::Cancelled);
    EXPECT_EQ(reads, 250000);
    ASSERT_FALSE(told.empty());
    // About 24.99 percent was done, and the percentage is cut to a whole number, not rounded. A
    // stopped run must not report a closing 100 either.
    EXPECT_EQ(told.back(), 24);
}

// Registers the text tables that the captions are looked up in. SetUp runs before each test, so a
// table that is already registered has to be accepted again when the tests share a process. A
// failed assertion here keeps the test body from running.
class StatisticsTexts : public ::testing::Test {
protected:
    void SetUp() override {
        // The qualifier on statistics::StatisticsTexts is needed: inside the fixture the bare name
        // means the class itself.
        for (const app_text::TextTable& table :
             {app_text::CommonTexts(), statistics::StatisticsTexts(), views::ViewTexts(),
              views::dialogs::ViewDialogTexts(), views::print::PrintTexts()}) {
            ASSERT_TRUE(app_text::RegisterTextTable(table)) << table.owner;
        }
    }
};

TEST_F(StatisticsTexts, CaptionsOfEachKind) {
    using Captions = std::vector<std::string>;
    EXPECT_EQ(KindCaptions(StatKind::PeakValleyMean, {}), (Captions{"通道", "峰值", "谷值", "均值"}));
    EXPECT_EQ(KindCaptions(StatKind::Mkt, {}),
              (Captions{"通道", "温度最高值(℃)", "温度最低值(℃)", "温度平均值(℃)", "MKT(℃)"}));
    // For this kind the flags choose the columns: each enabled limit adds one, the lower before
    // the upper.
    EXPECT_EQ(KindCaptions(StatKind::OverLimit, {.lower = true, .upper = true}),
              (Captions{"通道", "超下限时间(秒)", "超上限时间(秒)"}));
    EXPECT_EQ(KindCaptions(StatKind::OverLimit, {.lower = false, .upper = true}), (Captions{"通道", "超上限时间(秒)"}));
    EXPECT_EQ(KindCaptions(StatKind::PulseCount, {}), (Captions{"通道", "脉冲个数"}));
}

TEST_F(StatisticsTexts, ClipboardTextEndsEveryCellWithATab) {
    const StatTable limits{.kind = StatKind::OverLimit,
                           .limits = {.lower = false, .upper = true},
                           .captions = KindCaptions(StatKind::OverLimit, {.lower = false, .upper = true}),
                           .rows = {{"温度", "120"}, {"压力", "0"}}};
    // With only one limit enabled, each data row carries a second tab before its line end, while
    // the caption row has one. The pulse table below has one tab per cell throughout.
    EXPECT_EQ(ClipboardText(limits), "通道\t超上限时间(秒)\t\r\n温度\t120\t\t\r\n压力\t0\t\t\r\n");
    const StatTable pulses{.kind = StatKind::PulseCount,
                           .limits = {},
                           .captions = KindCaptions(StatKind::PulseCount, {}),
                           .rows = {{"开关", "3"}}};
    EXPECT_EQ(ClipboardText(pulses), "通道\t脉冲个数\t\r\n开关\t3\t\r\n");
}

// A page takes 48 rows and a started page counts in full: 97 rows are 48 + 48 + 1, so three pages.
// No rows means no page.
TEST(StatisticsPage, PagesOfFortyEightRows) {
    EXPECT_EQ(StatisticsPageCount(0), 0);
    EXPECT_EQ(StatisticsPageCount(1), 1);
    EXPECT_EQ(StatisticsPageCount(48), 1);
    EXPECT_EQ(StatisticsPageCount(49), 2);
    EXPECT_EQ(StatisticsPageCount(97), 3);
}

TEST(StatisticsPage, TableTitleAndLinesLieWhereTheMarginsPutThem) {
    // An upright A4 page at 600 dpi: 4960 x 7016 pixels, 23.622 per millimetre.
    const views::print::PageMetrics page{.width = 4960, .height = 7016, .k = 4960.0 / 210.0};
    const StatPageGeometry g = LayoutStatisticsPage(page, 1, 2, 4, 2, 49);
    EXPECT_EQ(g.L, 236 + 118);
    EXPECT_EQ(g.T, 472 + 472);
    EXPECT_EQ(g.R, 4960 - 118);
    EXPECT_EQ(g.B, 7016 - 236);
    // The height is shared by 48 rows and the caption row: (6780 - 944) / 49 gives 119 in whole
    // pixels, and the table font then becomes 95.
    EXPECT_EQ(g.h, (g.B - g.T) / 49);
    EXPECT_EQ(g.w, (g.R - g.L) / 4);
    EXPECT_EQ(g.tableFont, static_cast<int>(0.8 * g.h));
    EXPECT_EQ(g.title.top, g.T - 307);
    EXPECT_EQ(g.title.bottom, g.T - 165);
    EXPECT_EQ(g.titleFont, 141);
    EXPECT_EQ(g.above.top, g.T - 165);
    EXPECT_EQ(g.below.top, g.B + 94);
    EXPECT_EQ(g.below.bottom, g.B + 188);
    EXPECT_EQ(g.lineFont, 94);
    // Page 2 of 49 rows holds the 49th alone.
    EXPECT_EQ(g.firstRow, 48u);
    EXPECT_EQ(g.rowCount, 1u);
    // The same table's first page is filled to the limit instead of taking all 49 rows.
    const StatPageGeometry first = LayoutStatisticsPage(page, 1, 2, 4, 1, 49);
    EXPECT_EQ(first.firstRow, 0u);
    EXPECT_EQ(first.rowCount, 48u);
}

}  // namespace
}  // namespace statistics_test

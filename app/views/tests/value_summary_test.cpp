#include "views/model/value_summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <random>
#include <vector>

#include "analyzer_interface.h"
#include "views/model/channel_summaries.h"
#include "views/model/curve_scale.h"
#include "views/model/trend_trace.h"

namespace views {
namespace {

// A channel's records: state and value each.
struct Records {
    std::vector<int> states;
    std::vector<double> values;

    RecordReader Reader(int* reads = nullptr) const {
        return [this, reads](int64_t k, double* value) {
            if (reads) ++*reads;
            if (states[k] == kValueValid) *value = values[k];
            return states[k];
        };
    }
    // Runs of records at once; `runs` counts the runs read.
    ColumnReader Column(std::atomic<int>* runs = nullptr) const {
        return [this, runs](int64_t from, int count, double* out, int* outStates) {
            if (runs) ++*runs;
            for (int i = 0; i < count; ++i) {
                outStates[i] = states[from + i];
                if (states[from + i] == kValueValid) out[i] = values[from + i];
            }
        };
    }
    // What a record draws: its value, the last valid value before it for a
    // point of another state, or nothing.
    std::vector<std::optional<double>> Points() const {
        std::vector<std::optional<double>> points(states.size());
        std::optional<double> carry;
        for (size_t k = 0; k < states.size(); ++k) {
            if (states[k] == kValueValid) {
                // A valid state without a finite value draws nothing.
                if (!std::isfinite(values[k])) continue;
                carry = values[k];
                points[k] = values[k];
            } else if (states[k] != kValueNone) {
                points[k] = carry;
            }
        }
        return points;
    }
};

// Mostly valid values, with runs of missing records, other states, a NaN and
// values around 0.
Records RandomRecords(size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> value(-50, 150);
    Records records;
    for (size_t k = 0; k < n; ++k) {
        int state = kValueValid;
        const unsigned pick = random() % 100;
        if (pick < 8) state = kValueNone;
        if (pick >= 8 && pick < 12) state = kValueMissing + static_cast<int>(random() % 3);
        if (k > n / 3 && k < n / 3 + 300) state = kValueNone;  // a long gap
        records.states.push_back(state);
        records.values.push_back(pick == 50 ? std::nan("") : value(random));
    }
    records.states[0] = kValueMissing;  // nothing valid before it: no point
    return records;
}

std::optional<ChannelSummary::Envelope> BruteEnvelope(const std::vector<std::optional<double>>& points, int64_t from,
                                                      int64_t to, bool positiveOnly) {
    std::optional<ChannelSummary::Envelope> envelope;
    for (int64_t k = from; k < to; ++k) {
        if (!points[k] || (positiveOnly && *points[k] <= 0)) continue;
        const double v = *points[k];
        if (!envelope) {
            envelope = ChannelSummary::Envelope{{k, v}, {k, v}, v, v};
        } else {
            envelope->last = {k, v};
            envelope->min = std::min(envelope->min, v);
            envelope->max = std::max(envelope->max, v);
        }
    }
    return envelope;
}

void ExpectSame(const std::optional<ChannelSummary::Envelope>& got, const std::optional<ChannelSummary::Envelope>& want,
                const std::string& where) {
    ASSERT_EQ(got.has_value(), want.has_value()) << where;
    if (!want) return;
    EXPECT_EQ(got->first.index, want->first.index) << where;
    EXPECT_EQ(got->first.value, want->first.value) << where;
    EXPECT_EQ(got->last.index, want->last.index) << where;
    EXPECT_EQ(got->last.value, want->last.value) << where;
    EXPECT_EQ(got->min, want->min) << where;
    EXPECT_EQ(got->max, want->max) << where;
}

TEST(ValueSummary, AnyRunGivesWhatReadingEveryRecordGives) {
    const Records records = RandomRecords(70000, 7);
    const auto points = records.Points();
    ChannelSummary summary(records.Reader());
    summary.Extend(static_cast<int64_t>(points.size()));
    std::mt19937 random(11);
    for (int i = 0; i < 3000; ++i) {
        const auto n = static_cast<int64_t>(points.size());
        int64_t from = random() % n;
        int64_t to = from + (i % 3 == 0 ? random() % 40 : random() % (n - from + 1));
        to = std::min(to, n);
        for (const bool positive : {false, true}) {
            ExpectSame(summary.EnvelopeOf(from, to, positive), BruteEnvelope(points, from, to, positive),
                       std::to_string(from) + ".." + std::to_string(to) + (positive ? " positive" : ""));
        }
    }
    ExpectSame(summary.EnvelopeOf(-5, 1 << 30, false), BruteEnvelope(points, 0, points.size(), false), "all");
    EXPECT_FALSE(summary.EnvelopeOf(10, 10, false).has_value());
}

TEST(ValueSummary, ReadsOnlyWhatCanChangeTheRows) {
    const Records records = RandomRecords(70000, 13);
    const auto points = records.Points();
    int reads = 0;
    ChannelSummary summary(records.Reader(&reads));
    summary.Extend(static_cast<int64_t>(points.size()));
    // Rows of a 60-pixel plot: many values share a row.
    const ChannelSummary::RowOf rowOf = [](double v) { return FractionToY(LinearFraction(v, -50, 150), 57, 54); };
    std::mt19937 random(17);
    int exactReads = 0;
    reads = 0;
    for (int i = 0; i < 2000; ++i) {
        const int64_t from = random() % 69000;
        const int64_t to = from + 200 + random() % 800;
        for (const bool positive : {false, true}) {
            const auto got = summary.EnvelopeOf(from, to, positive, rowOf);
            const auto want = BruteEnvelope(points, from, to, positive);
            ASSERT_EQ(got.has_value(), want.has_value());
            if (!want) continue;
            EXPECT_EQ(got->first.index, want->first.index);
            EXPECT_EQ(got->last.index, want->last.index);
            EXPECT_EQ(rowOf(got->min), rowOf(want->min)) << from << ".." << to;
            EXPECT_EQ(rowOf(got->max), rowOf(want->max)) << from << ".." << to;
        }
    }
    const int rowReads = reads;
    reads = 0;
    random.seed(17);
    for (int i = 0; i < 2000; ++i) {
        const int64_t from = random() % 69000;
        const int64_t to = from + 200 + random() % 800;
        for (const bool positive : {false, true}) summary.EnvelopeOf(from, to, positive);
    }
    exactReads = reads;
    EXPECT_LT(rowReads, exactReads / 2);
}

TEST(ValueSummary, ARunCostsReadsAtItsEndsOnly) {
    const Records records = RandomRecords(200000, 3);
    ChannelSummary summary(records.Reader());
    summary.Extend(200000);
    int reads = 0;
    ChannelSummary counted(records.Reader(&reads));
    counted.Extend(200000);
    reads = 0;
    counted.EnvelopeOf(5, 199990, false);
    EXPECT_LT(reads, 8 * ChannelSummary::kBlock);
}

TEST(ValueSummary, GrowingAsRecordsArriveEqualsReadingAllAtOnce) {
    Records records = RandomRecords(5000, 5);
    const auto points = records.Points();
    ChannelSummary grown(records.Reader());
    for (int64_t n = 0; n <= 5000; n += 1 + n / 7) grown.Extend(n);
    grown.Extend(5000);
    ChannelSummary whole(records.Reader());
    whole.Extend(5000);
    for (int64_t from = 0; from < 5000; from += 37) {
        ExpectSame(grown.EnvelopeOf(from, 5000 - from / 3, false), whole.EnvelopeOf(from, 5000 - from / 3, false),
                   std::to_string(from));
    }
    // Fewer records than before: read again from the start.
    grown.Extend(100);
    ExpectSame(grown.EnvelopeOf(0, 5000, false), BruteEnvelope(points, 0, 100, false), "shrunk");
}

// What joining every record to the next draws in a column: the rows it
// covers, and the rows where the line enters and leaves it.
struct Column {
    int top = INT32_MAX;
    int bottom = INT32_MIN;
    int enter = 0;
    int leave = 0;
    bool operator==(const Column&) const = default;
};

std::vector<Column> BruteColumns(const std::vector<std::optional<double>>& points, const RecordGrid& grid, Time start,
                                 Time end, int width, const TraceRows& rows) {
    std::vector<Column> columns(width);
    for (int64_t k = 0; k < grid.records; ++k) {
        const Time t = grid.first + k * grid.interval;
        if (t < start || t > end || !points[k]) continue;
        const auto fraction = rows.normaliser.Fraction(*points[k]);
        if (!fraction) continue;
        const TracePoint point{TimeToPixel(width, t, start, end), FractionToY(*fraction, rows.bottom, rows.span)};
        Column& column = columns[point.x];
        if (column.top == INT32_MAX) column.enter = point.y;
        column.leave = point.y;
        column.top = std::min(column.top, point.y);
        column.bottom = std::max(column.bottom, point.y);
    }
    return columns;
}

TEST(TrendTrace, EachColumnSpansTheRowsOfItsRecords) {
    const Records records = RandomRecords(40000, 9);
    const auto points = records.Points();
    ChannelSummary summary(records.Reader());
    summary.Extend(40000);
    const RecordGrid grid{1000, 5, 40000};
    for (const auto kind : {ChannelNormaliser::Kind::Linear, ChannelNormaliser::Kind::Log10}) {
        const TraceRows rows{{kind, -50, 150}, 294, 288};
        struct Case {
            Time start, end;
            int width;
        };
        for (const Case& c : {Case{1000, 1000 + 5 * 39999, 777}, Case{1003, 1000 + 5 * 300, 900},
                              Case{1000 + 5 * 13300, 1000 + 5 * 13900, 500}, Case{-5000, 1000 + 5 * 9, 100}}) {
            const std::vector<TracePoint> line = TraceLine(summary, grid, c.start, c.end, c.width, rows);
            const auto want = BruteColumns(points, grid, c.start, c.end, c.width, rows);
            std::vector<Column> got(c.width);
            for (const TracePoint& p : line) {
                ASSERT_GE(p.x, 0);
                ASSERT_LT(p.x, c.width);
                Column& column = got[p.x];
                if (column.top == INT32_MAX) column.enter = p.y;
                column.leave = p.y;
                column.top = std::min(column.top, p.y);
                column.bottom = std::max(column.bottom, p.y);
            }
            for (int x = 0; x < c.width; ++x) ASSERT_EQ(got[x], want[x]) << "column " << x << " of " << c.start;
            // Columns follow each other left to right.
            for (size_t i = 1; i < line.size(); ++i) ASSERT_LE(line[i - 1].x, line[i].x);
        }
    }
}

TEST(ChannelSummaries, AFirstPictureReadsAFewRecordsAColumnWhateverTheLengthOfTheFile) {
    constexpr int64_t kMany = 10'000'000;
    int reads = 0;
    const RecordReader wave = [&reads](int64_t k, double* value) {
        ++reads;
        if (k % 1000 == 999) return kValueNone;
        if (k % 777 == 5) return kValueMissing;
        *value = static_cast<double>((k * 7919) % 100);
        return kValueValid;
    };
    ChannelSummaries summaries;
    summaries.Reset([&wave](int, const RecordGrid&) { return ChannelReaders{.record = wave, .column = {}}; });
    const RecordGrid grid{0, 1, kMany};
    const ChannelSummary& summary = summaries.Current(0, grid);
    EXPECT_EQ(summary.Records(), 0);
    EXPECT_EQ(summary.Available(), kMany);
    EXPECT_TRUE(summaries.Building());
    const TraceRows rows{{ChannelNormaliser::Kind::Linear, 0, 100}, 294, 288};
    const int width = 1200;
    const std::vector<TracePoint> line = TraceLine(summary, grid, 0, kMany - 1, width, rows);
    // At most kPreviewReads records at each end of a column, and as many
    // again to find the value a missing record is drawn at.
    EXPECT_LE(reads, width * 4 * ChannelSummary::kPreviewReads);
    std::vector<bool> drawn(width);
    for (const TracePoint& p : line) drawn[p.x] = true;
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), true), width);
    // A slice reads what it takes in, and a picture of the records taken in
    // reads no more than before.
    reads = 0;
    ASSERT_TRUE(summaries.BuildSlice());
    EXPECT_EQ(summary.Records(), ChannelSummaries::kSliceRecords);
    EXPECT_EQ(reads, ChannelSummaries::kSliceRecords);
    reads = 0;
    TraceLine(summary, grid, 0, ChannelSummaries::kSliceRecords - 1, width, rows);
    EXPECT_LE(reads, width * 4 * ChannelSummary::kBlock);
}

TEST(ChannelSummaries, SlicesBuildThePictureOfTheWholeSummary) {
    constexpr int64_t kCount = 40000;
    // A few more records than the file shows at first, for a live data set.
    const Records records[] = {RandomRecords(kCount + 1000, 21), RandomRecords(kCount + 1000, 22)};
    ChannelSummaries sliced;
    ChannelSummaries whole;
    // The sliced summaries take their records in runs, both channels at once
    // on threads of their own; the whole ones record by record.
    std::atomic<int> runs{0};
    sliced.Reset([&records, &runs](int channel, const RecordGrid&) {
        return ChannelReaders{.record = records[channel].Reader(), .column = records[channel].Column(&runs)};
    });
    whole.Reset([&records](int channel, const RecordGrid&) {
        return ChannelReaders{.record = records[channel].Reader(), .column = {}};
    });
    sliced.SetSliceRecords(1000);  // not a whole number of blocks
    sliced.SetThreads(2);
    const RecordGrid grid{1000, 5, kCount};
    struct Case {
        Time start, end;
        int width;
    };
    // The whole file (runs longer than a preview reads), one record a column
    // or fewer, a part inside the file, a part beyond its start.
    const Case cases[] = {{1000, 1000 + 5 * (kCount - 1), 777},
                          {1003, 1000 + 5 * 300, 900},
                          {1000 + 5 * 13300, 1000 + 5 * 23900, 500},
                          {-5000, 1000 + 5 * 9, 100}};
    const auto lines = [&grid, &cases](ChannelSummaries& summaries, int channel, bool current) {
        std::vector<std::vector<TracePoint>> result;
        for (const auto kind : {ChannelNormaliser::Kind::Linear, ChannelNormaliser::Kind::Log10}) {
            const TraceRows rows{{kind, -50, 150}, 294, 288};
            for (const Case& c : cases) {
                const ChannelSummary& summary =
                    current ? summaries.Current(channel, grid) : summaries.Get(channel, grid);
                result.push_back(TraceLine(summary, grid, c.start, c.end, c.width, rows));
            }
        }
        return result;
    };
    for (const int channel : {0, 1}) {
        const auto preview = lines(sliced, channel, true);
        const auto full = lines(whole, channel, false);
        // One record or fewer a column: the preview reads them all.
        EXPECT_EQ(preview[1], full[1]);
        // The whole file: each column previewed from a few of its records.
        EXPECT_NE(preview[0], full[0]);
    }
    EXPECT_TRUE(sliced.Building());
    int slices = 0;
    while (sliced.BuildSlice()) ++slices;
    // A slice takes in the next records of both channels.
    EXPECT_EQ(slices, kCount / 1000);
    EXPECT_GE(runs.load(), 2 * kCount / 1000);
    EXPECT_FALSE(sliced.Building());
    for (const int channel : {0, 1}) EXPECT_EQ(lines(sliced, channel, true), lines(whole, channel, false));

    // A live data set: a few new records are taken in at once.
    EXPECT_EQ(sliced.Current(0, {1000, 5, kCount + 500}).Records(), kCount + 500);
    EXPECT_FALSE(sliced.Building());
    // Fewer records, or another first record: everything is read anew, in slices.
    EXPECT_EQ(sliced.Current(0, {1000, 5, kCount - 500}).Records(), 0);
    EXPECT_TRUE(sliced.Building());
    EXPECT_EQ(sliced.Current(1, {1005, 5, kCount - 1}).Records(), 0);
    EXPECT_TRUE(sliced.Building());
}

TEST(TrendTrace, NothingToDrawWithoutRecordsOrInterval) {
    const Records records = RandomRecords(100, 1);
    ChannelSummary summary(records.Reader());
    summary.Extend(100);
    const TraceRows rows{{}, 100, 90};
    EXPECT_TRUE(TraceLine(summary, {0, 0, 100}, 0, 1000, 100, rows).empty());
    EXPECT_TRUE(TraceLine(summary, {0, 10, 100}, 2000, 3000, 100, rows).empty());
    EXPECT_TRUE(TraceLine(summary, {0, 10, 100}, 0, 1000, 0, rows).empty());
}

}  // namespace
}  // namespace views

#pragma once
// The smallest and largest value of any run of records of one channel, without
// reading the run: what a trend needs to draw a pixel column exactly as if it
// drew every record behind it. Every record is read once, when the summary is
// built or extended; afterwards a run costs a few dozen record reads at its
// two ends and a walk over stored blocks in between, whatever its length.
// Records not taken in yet are previewed from a few reads at each end of a run,
// so that a picture can be drawn at once, in a time that does not grow with the
// file, and drawn exactly once the summary has taken them in.
//
// A record is a point when its value state is not 0. A point whose state is not
// "valid" (missing, marked none, overflow) carries no value of its own and is
// drawn at the last valid value before it; one without a valid value before it
// is no point.
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace views {

// Reads record `index` of a channel: the value state, and the value when the
// state is "valid".
using RecordReader = std::function<int(int64_t index, double* value)>;
// Reads records [from, from + count) of a channel at once: each value state
// into states[i] and, when valid, the value into values[i].
using ColumnReader = std::function<void(int64_t from, int count, double* values, int* states)>;

struct ValueSpan {
    double min = std::numeric_limits<double>::infinity();
    double max = -std::numeric_limits<double>::infinity();
    double minPositive = std::numeric_limits<double>::infinity();  // the smallest value above 0

    bool Any() const { return min <= max; }
    bool AnyPositive() const { return max > 0; }
    void Add(double value);
    void Add(const ValueSpan& other);
};

struct RecordPoint {
    int64_t index = 0;
    double value = 0;
};

class ChannelSummary {
public:
    // What Extend takes in is read through `column` in large runs when it is
    // given (else record by record); the few records at the ends of a run that
    // EnvelopeOf reads go through `reader`.
    explicit ChannelSummary(RecordReader reader, ColumnReader column = {});

    // Records taken in, and records of the data set (at least those taken in).
    int64_t Records() const { return records_; }
    int64_t Available() const { return available_; }

    // Takes in records up to `records` (more than before: the new ones and the
    // last incomplete block are read; fewer: everything is read again, and
    // the data set holds no more).
    void Extend(int64_t records);
    // The data set holds `records` records; fewer than taken in: everything
    // taken in is forgotten.
    void SetAvailable(int64_t records);

    // What records [from, to) draw: their first and last point and the
    // smallest and largest value among their points; with positiveOnly, among
    // their points above 0 only. None without such a point. Records from
    // Records() to Available() are previewed: only the kPreviewReads records at each end
    // of their run are read (and as many before the run for the value a point
    // of another state than valid is drawn at), so the envelope may miss
    // points in between; runs of up to 2 * kPreviewReads such records are exact.
    struct Envelope {
        RecordPoint first;
        RecordPoint last;
        double min = 0;
        double max = 0;
    };
    // Maps a value to the pixel row it is drawn on, never rising or never
    // falling as the value grows.
    using RowOf = std::function<int(double)>;
    // With rowOf, min and max are exact up to their rows: records of the end
    // blocks whose values all fall on rows already covered are not read.
    std::optional<Envelope> EnvelopeOf(int64_t from, int64_t to, bool positiveOnly, const RowOf& rowOf = {}) const;

    // Records of one stored block; nodes of the next level each stand for
    // kFanout nodes of the level below.
    static constexpr int64_t kBlock = 32;
    static constexpr int64_t kFanout = 4;
    static constexpr int64_t kPreviewReads = 16;

private:
    std::optional<double> PointValue(int64_t index) const;
    std::optional<double> LastValidBefore(int64_t index) const;
    std::optional<Envelope> SummarisedEnvelope(int64_t from, int64_t to, bool positiveOnly, const RowOf& rowOf) const;
    // Records [from, to), none of them taken in yet.
    std::optional<Envelope> PreviewEnvelope(int64_t from, int64_t to, bool positiveOnly) const;
    // The last valid value before record `index`, not taken in yet, when
    // found within kPreviewReads records.
    std::optional<double> PreviewCarry(int64_t index) const;
    void AddBlocks(size_t level, int64_t from, int64_t to, ValueSpan& span) const;
    // The first (last) point of the whole blocks [from, to).
    std::optional<RecordPoint> FirstInBlocks(int64_t from, int64_t to, bool positiveOnly) const;
    std::optional<RecordPoint> LastInBlocks(int64_t from, int64_t to, bool positiveOnly) const;
    void RebuildUpperLevels(int64_t firstChangedBlock);
    void Forget();

    // Reads records [from, from + count) into the buffers, through column_ or
    // record by record.
    void ReadRun(int64_t from, int count, std::vector<double>& values, std::vector<int>& states) const;

    RecordReader reader_;
    ColumnReader column_;
    int64_t records_ = 0;
    int64_t available_ = 0;
    // levels_[0][b] spans records [b * kBlock, (b + 1) * kBlock); each node
    // of a further level spans kFanout nodes of the level below.
    std::vector<std::vector<ValueSpan>> levels_;
    // The last valid value before block b; NaN when there is none.
    std::vector<double> carryIn_;
    // The last valid value of all records taken in; NaN when there is none.
    double lastCarry_ = std::numeric_limits<double>::quiet_NaN();
    // The run Extend reads, kept from one slice to the next.
    std::vector<double> runValues_;
    std::vector<int> runStates_;
};

}  // namespace views

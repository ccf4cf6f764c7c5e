/*
 * Answers what a channel's line looks like over a run of records (first, last, lowest and highest
 * value) without reading each record. Extend reads records into blocks of B, and
 * RebuildUpperLevels stacks levels of F nodes each on top. EnvelopeOf takes the part below
 * records_ from these blocks, reading single records only at the ends, and previews the part up to
 * available_ with a bounded number of reads. A record that is neither valid nor empty repeats the
 * last valid value, so each block also stores the value carried into it.
 */
#include "views/model/value_summary.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "analyzer_interface.h"

namespace views {
namespace {

constexpr int64_t B = ChannelSummary::kBlock;
constexpr int64_t F = ChannelSummary::kFanout;
// Stands for a carry that does not exist. Only finite values become a carry, so the two cannot be
// confused.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

}  // namespace

void ValueSpan::Add(double value) {
    min = std::min(min, value);
    max = std::max(max, value);
    // Kept apart from min because a query for positive values cannot use a lowest value of 0 or
    // less.
    if (value > 0) minPositive = std::min(minPositive, value);
}

void ValueSpan::Add(const ValueSpan& other) {
    min = std::min(min, other.min);
    max = std::max(max, other.max);
    minPositive = std::min(minPositive, other.minPositive);
}

ChannelSummary::ChannelSummary(RecordReader reader, ColumnReader column)
    : reader_(std::move(reader)), column_(std::move(column)) {}

void ChannelSummary::ReadRun(int64_t from, int count, std::vector<double>& values, std::vector<int>& states) const {
    values.assign(static_cast<size_t>(count), 0.0);
    // Preset to no value, so that a record the column reader leaves untouched adds nothing to the
    // summary.
    states.assign(static_cast<size_t>(count), kValueNone);
    if (column_) {
        column_(from, count, values.data(), states.data());
        return;
    }
    for (int i = 0; i < count; ++i) states[static_cast<size_t>(i)] = reader_(from + i, &values[static_cast<size_t>(i)]);
}

// Drops the summary but keeps available_, so the records can still be previewed until Extend reads
// them again.
void ChannelSummary::Forget() {
    levels_.clear();
    carryIn_.clear();
    lastCarry_ = kNoValue;
    records_ = 0;
}

void ChannelSummary::SetAvailable(int64_t records) {
    available_ = std::max<int64_t>(records, 0);
    // Blocks that reach past the new end hold values of records no longer counted, and a span
    // cannot have values taken out, so the whole summary goes.
    if (available_ < records_) Forget();
}

void ChannelSummary::Extend(int64_t records) {
    records = std::max<int64_t>(records, 0);
    // Fewer records than summarised makes SetAvailable forget everything, and the code below then
    // builds from block 0.
    if (records < records_) SetAvailable(records);
    available_ = std::max(available_, records);
    if (records == records_) return;
    // Has to come before the reference to level 0 is taken, as the vector may be empty.
    if (levels_.empty()) levels_.emplace_back();
    std::vector<ValueSpan>& base = levels_[0];
    const auto oldBlocks = static_cast<int64_t>(base.size());
    // The last block may have been incomplete: it is read again whole.
    const int64_t firstBlock = records_ / B;
    const int64_t blocks = (records + B - 1) / B;
    // A block that is read again needs the value from before its start, not the one after its last
    // record. If B were 64 and records_ 100, block 1 restarts from carryIn_[1]; with records_ 128,
    // block 2 is new and continues from lastCarry_.
    double carry = firstBlock < oldBlocks ? carryIn_[firstBlock] : (firstBlock == 0 ? kNoValue : lastCarry_);
    // Room for every block of the data set at once: a summary built slice
    // by slice would otherwise move its blocks to new memory again and again.
    const auto room = static_cast<size_t>((std::max(available_, records) + B - 1) / B);
    if (base.capacity() < room) base.reserve(room);
    if (carryIn_.capacity() < room) carryIn_.reserve(room);
    base.resize(blocks);
    carryIn_.resize(blocks);
    // Runs of whole blocks, read at once.
    constexpr int64_t kRunBlocks = 256;
    // The buffers are members so that their memory is reused from one Extend to the next.
    std::vector<double>& values = runValues_;
    std::vector<int>& states = runStates_;
    for (int64_t runBlock = firstBlock; runBlock < blocks; runBlock += kRunBlocks) {
        const int64_t runStart = runBlock * B;
        const int64_t runEnd = std::min((runBlock + kRunBlocks) * B, records);
        ReadRun(runStart, static_cast<int>(runEnd - runStart), values, states);
        for (int64_t b = runBlock; b < std::min(runBlock + kRunBlocks, blocks); ++b) {
            carryIn_[b] = carry;
            ValueSpan span;
            for (int64_t k = b * B; k < std::min((b + 1) * B, records); ++k) {
                const int state = states[static_cast<size_t>(k - runStart)];
                const double value = values[static_cast<size_t>(k - runStart)];
                // An empty record adds nothing and leaves the carry alone, as does a valid one
                // that is not finite. A record of another state adds the carry again: valid 5,
                // other, empty, valid 9 adds 5, 5 and 9.
                if (state == kValueNone) continue;
                if (state == kValueValid) {
                    if (!std::isfinite(value)) continue;
                    carry = value;
                    span.Add(value);
                } else if (!std::isnan(carry)) {
                    span.Add(carry);
                }
            }
            base[b] = span;
        }
    }
    // Kept for the next Extend when it starts on a block boundary, and for PreviewCarry.
    lastCarry_ = carry;
    records_ = records;
    RebuildUpperLevels(firstBlock);
}

// Recomputes only the nodes from the changed block to the right end, level by level, until a level
// has at most F nodes. If F were 16, 1000 blocks would give levels of 63 and 4 nodes, and a change
// at block 500 would start at nodes 31 and 1.
void ChannelSummary::RebuildUpperLevels(int64_t firstChangedBlock) {
    size_t level = 1;
    for (; levels_[level - 1].size() > static_cast<size_t>(F); ++level) {
        // Done before the references below are taken, because adding a level can move the existing
        // ones.
        if (levels_.size() <= level) levels_.emplace_back();
        const std::vector<ValueSpan>& children = levels_[level - 1];
        std::vector<ValueSpan>& nodes = levels_[level];
        nodes.reserve((levels_[level - 1].capacity() + F - 1) / F);
        nodes.resize((children.size() + F - 1) / F);
        firstChangedBlock /= F;
        for (auto p = static_cast<size_t>(firstChangedBlock); p < nodes.size(); ++p) {
            ValueSpan span;
            for (size_t c = p * F; c < std::min((p + 1) * F, children.size()); ++c) span.Add(children[c]);
            nodes[p] = span;
        }
    }
    // Drops higher levels left from a larger summary, so the last level is the top that AddBlocks
    // stops at.
    levels_.resize(level);
}

// Reads the record itself, so it gives the exact value. A record that repeats an earlier value
// needs its block to be summarised, since LastValidBefore falls back on carryIn_.
std::optional<double> ChannelSummary::PointValue(int64_t index) const {
    double value = 0;
    const int state = reader_(index, &value);
    if (state == kValueNone) return std::nullopt;
    if (state == kValueValid) return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
    return LastValidBefore(index);
}

std::optional<double> ChannelSummary::LastValidBefore(int64_t index) const {
    const int64_t block = index / B;
    // Looks back no further than the start of the block; whatever came before is already in
    // carryIn_.
    for (int64_t k = index - 1; k >= block * B; --k) {
        double value = 0;
        if (reader_(k, &value) == kValueValid && std::isfinite(value)) return value;
    }
    const double carry = carryIn_[block];
    return std::isnan(carry) ? std::nullopt : std::optional<double>(carry);
}

void ChannelSummary::AddBlocks(size_t level, int64_t from, int64_t to, ValueSpan& span) const {
    const std::vector<ValueSpan>& nodes = levels_[level];
    // The top level has no parents to climb to, and at most F nodes, so it is added directly.
    if (level + 1 >= levels_.size()) {
        for (int64_t i = from; i < to; ++i) span.Add(nodes[i]);
        return;
    }
    while (from < to && from % F != 0) span.Add(nodes[from++]);
    while (to > from && to % F != 0) span.Add(nodes[--to]);
    // What is left starts and ends on multiples of F and is covered by whole parents. If F were
    // 16, nodes 5 to 39 would be added as 5 to 15 and 32 to 39 singly, and 16 to 31 as one parent.
    if (from < to) AddBlocks(level + 1, from / F, to / F, span);
}

std::optional<RecordPoint> ChannelSummary::FirstInBlocks(int64_t from, int64_t to, bool positiveOnly) const {
    for (int64_t b = from; b < to; ++b) {
        const ValueSpan& span = levels_[0][b];
        // The summary rules out blocks without a fitting value, so records are read only where one
        // is to be found. The caller passes whole blocks, which keeps the inner loop within the
        // summarised records.
        if (!(positiveOnly ? span.AnyPositive() : span.Any())) continue;
        for (int64_t k = b * B; k < (b + 1) * B; ++k) {
            const auto value = PointValue(k);
            if (value && (!positiveOnly || *value > 0)) return RecordPoint{k, *value};
        }
    }
    return std::nullopt;
}

std::optional<RecordPoint> ChannelSummary::LastInBlocks(int64_t from, int64_t to, bool positiveOnly) const {
    // Mirrors FirstInBlocks from the other end: the last fitting block, then its last fitting
    // record.
    for (int64_t b = to - 1; b >= from; --b) {
        const ValueSpan& span = levels_[0][b];
        if (!(positiveOnly ? span.AnyPositive() : span.Any())) continue;
        for (int64_t k = (b + 1) * B - 1; k >= b * B; --k) {
            const auto value = PointValue(k);
            if (value && (!positiveOnly || *value > 0)) return RecordPoint{k, *value};
        }
    }
    return std::nullopt;
}

std::optional<ChannelSummary::Envelope> ChannelSummary::EnvelopeOf(int64_t from, int64_t to, bool positiveOnly,
                                                                   const RowOf& rowOf) const {
    from = std::max<int64_t>(from, 0);
    to = std::min(to, available_);
    if (from >= to) return std::nullopt;
    if (to <= records_) return SummarisedEnvelope(from, to, positiveOnly, rowOf);
    const auto summarised =
        from < records_ ? SummarisedEnvelope(from, records_, positiveOnly, rowOf) : std::optional<Envelope>();
    // With records_ 1000, a query for 900 to 1200 summarises 900 to 1000 and previews the rest.
    // The preview lies later, so a joined envelope takes its first point from the summary and its
    // last from the preview.
    const auto preview = PreviewEnvelope(std::max(from, records_), to, positiveOnly);
    if (!summarised || !preview) return summarised ? summarised : preview;
    return Envelope{summarised->first, preview->last, std::min(summarised->min, preview->min),
                    std::max(summarised->max, preview->max)};
}

std::optional<double> ChannelSummary::PreviewCarry(int64_t index) const {
    const int64_t stop = std::max(records_, index - kPreviewReads);
    for (int64_t k = index - 1; k >= stop; --k) {
        double value = 0;
        if (reader_(k, &value) == kValueValid && std::isfinite(value)) return value;
    }
    // If the reads ran out before reaching records_, the nearest valid value is unknown and no
    // point is given, rather than an older value that may be out of date.
    if (stop > records_ || std::isnan(lastCarry_)) return std::nullopt;
    return lastCarry_;
}

std::optional<ChannelSummary::Envelope> ChannelSummary::PreviewEnvelope(int64_t from, int64_t to,
                                                                        bool positiveOnly) const {
    std::optional<Envelope> envelope;
    // Each scan starts without a carry, because the two scans of a wide range have unread records
    // between them.
    const auto scan = [&](int64_t a, int64_t b) {
        // The value a point of another state is drawn at: looked up once, at
        // the first such point before any valid one.
        std::optional<double> carry;
        bool carryKnown = false;
        for (int64_t k = a; k < b; ++k) {
            double value = 0;
            const int state = reader_(k, &value);
            if (state == kValueNone) continue;
            if (state == kValueValid) {
                if (!std::isfinite(value)) continue;
                carry = value;
                carryKnown = true;
            } else if (!carryKnown) {
                // Looking back from a is enough: no valid value was met between a and k.
                carry = PreviewCarry(a);
                carryKnown = true;
            }
            if (!carry || (positiveOnly && *carry <= 0)) continue;
            const RecordPoint point{k, *carry};
            if (!envelope) {
                envelope = Envelope{point, point, point.value, point.value};
                continue;
            }
            envelope->last = point;
            envelope->min = std::min(envelope->min, point.value);
            envelope->max = std::max(envelope->max, point.value);
        }
    };
    // A wide range is read only at its two ends, which bounds the cost; its lowest and highest
    // values then leave out the middle.
    if (to - from <= 2 * kPreviewReads) {
        scan(from, to);
    } else {
        scan(from, from + kPreviewReads);
        scan(to - kPreviewReads, to);
    }
    return envelope;
}

std::optional<ChannelSummary::Envelope> ChannelSummary::SummarisedEnvelope(int64_t from, int64_t to, bool positiveOnly,
                                                                           const RowOf& rowOf) const {
    const auto pointAt = [&](int64_t k) -> std::optional<RecordPoint> {
        const auto value = PointValue(k);
        if (!value || (positiveOnly && *value <= 0)) return std::nullopt;
        return RecordPoint{k, *value};
    };
    // The whole blocks [blockFrom, blockTo) come from the summary; the
    // records of the incomplete blocks at both ends are read as needed.
    const int64_t headEnd = std::min(to, (from + B - 1) / B * B);
    // If B were 64, records 100 to 300 would split into head 100 to 128, blocks 2 and 3, and tail
    // 256 to 300. When the range lies inside one block, the max makes everything head and leaves
    // blocks and tail empty.
    const int64_t tailStart = std::max(headEnd, to / B * B);
    const int64_t blockFrom = headEnd / B;
    const int64_t blockTo = tailStart / B;

    // The first point: forward from the start; read so far: [from, forwardEnd).
    std::optional<RecordPoint> first;
    // Remembers how far the search has read, so that readRest does not read those records again.
    int64_t forwardEnd = from;
    while (!first && forwardEnd < headEnd) first = pointAt(forwardEnd++);
    if (!first) first = FirstInBlocks(blockFrom, blockTo, positiveOnly);
    if (!first) {
        for (forwardEnd = tailStart; !first && forwardEnd < to;) first = pointAt(forwardEnd++);
    }
    if (!first) return std::nullopt;
    // The last point: backward from the end; read so far: [backwardStart, to).
    std::optional<RecordPoint> last;
    int64_t backwardStart = to;
    while (!last && backwardStart > tailStart) last = pointAt(--backwardStart);
    if (!last) last = LastInBlocks(blockFrom, blockTo, positiveOnly);
    if (!last) {
        for (backwardStart = headEnd; !last && backwardStart > from;) last = pointAt(--backwardStart);
    }

    // The backward search covers the same records as the forward one, so once first exists last
    // does too, possibly as the same point.
    Envelope envelope{*first, *last, std::min(first->value, last->value), std::max(first->value, last->value)};
    if (blockFrom < blockTo) {
        ValueSpan blocks;
        AddBlocks(0, blockFrom, blockTo, blocks);
        if (positiveOnly ? blocks.AnyPositive() : blocks.Any()) {
            envelope.min = std::min(envelope.min, positiveOnly ? blocks.minPositive : blocks.min);
            envelope.max = std::max(envelope.max, blocks.max);
        }
    }
    // The records of the end blocks not read yet. A block whose values all
    // fall on rows the run already covers cannot change what is drawn.
    const auto covered = [&](int64_t block) {
        // Without a row mapping the caller wants exact values, so no block may be skipped.
        if (!rowOf) return false;
        const ValueSpan& span = levels_[0][block];
        if (!(positiveOnly ? span.AnyPositive() : span.Any())) return true;
        // Inside the run's value range: nothing to see without a row.
        if ((positiveOnly ? span.minPositive : span.min) >= envelope.min && span.max <= envelope.max) return true;
        const int lo = rowOf(positiveOnly ? span.minPositive : span.min);
        const int hi = rowOf(span.max);
        const int rowMin = rowOf(envelope.min);
        const int rowMax = rowOf(envelope.max);
        // Comparing the lower and higher row of each pair works whether rows grow with the value
        // or against it.
        return std::min(lo, hi) >= std::min(rowMin, rowMax) && std::max(lo, hi) <= std::max(rowMin, rowMax);
    };
    const auto readRest = [&](int64_t a, int64_t b) {
        // Each end part lies within a single block, so the block of a stands for all of it. The
        // block's span may include records outside the query, which can cost extra reads but not
        // miss a value.
        if (a >= b || covered(a / B)) return;
        for (int64_t k = a; k < b; ++k) {
            if (const auto point = pointAt(k)) {
                envelope.min = std::min(envelope.min, point->value);
                envelope.max = std::max(envelope.max, point->value);
            }
        }
    };
    // With the split above, a first point at 100 and a last at 299 leave 101 to 128 and 256 to 299
    // to read. The min and max bounds empty a part that either search has already passed through.
    readRest(forwardEnd, std::min(headEnd, backwardStart));
    readRest(std::max(tailStart, forwardEnd), backwardStart);
    return envelope;
}

}  // namespace views

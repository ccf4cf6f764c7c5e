#pragma once
// The value summaries of the channels of one data set, kept between redraws:
// a history file's records are read once, a live data set's new records as
// they arrive. A data set whose first record or interval changed is read anew.
//
// A screen drawn from them need not wait for a long file to be read: Current
// gives a summary as far as it is built (what it lacks is previewed, see
// ChannelSummary), and the caller has the rest read one slice at a time with
// BuildSlice between the events of its thread, drawing again when it is done.
// A slice reads the next records of every channel still being built, the
// channels side by side on the threads it may use.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "views/model/trend_trace.h"
#include "views/model/value_summary.h"

namespace acquisition {
class CDataManager;
}

namespace views {

// How one channel of a data set is read: record by record, and (when there
// is a faster way) in runs.
struct ChannelReaders {
    RecordReader record;
    ColumnReader column;
};

class ChannelSummaries {
public:
    // Makes the readers of one channel of the data set laid out as `grid`;
    // their reads may run on several threads at once, each channel on one.
    using ReaderFactory = std::function<ChannelReaders(int channel, const RecordGrid& grid)>;
    // Records one slice reads: a few milliseconds of reading.
    static constexpr int64_t kSliceRecords = 1 << 16;

    // Forgets every summary; later ones read through `readers`.
    void Reset(ReaderFactory readers);

    // The summary of a channel, brought up to the grid's records.
    const ChannelSummary& Get(int channel, const RecordGrid& grid);
    // The summary of a channel as far as it is built: brought up to the grid's
    // records at once when at most a slice of them is missing (a short file,
    // the new records of a live data set), else left to BuildSlice.
    const ChannelSummary& Current(int channel, const RecordGrid& grid);

    // Reads the next slice of the summaries not yet up to the grid's records;
    // false when there was nothing left to read.
    bool BuildSlice();
    // Whether a summary still lacks records of the grid.
    bool Building() const;

    // Smaller slices, for tests that watch a small file being built.
    void SetSliceRecords(int64_t records) { sliceRecords_ = std::max<int64_t>(records, 1); }
    // The threads a slice may read on (1 at first: the caller's alone).
    void SetThreads(int threads) { threads_ = std::max(threads, 1); }

private:
    ChannelSummary& Summary(int channel, const RecordGrid& grid);

    ReaderFactory readers_ = [](int, const RecordGrid&) {
        return ChannelReaders{.record = [](int64_t, double*) { return 0; }, .column = {}};
    };
    RecordGrid grid_;
    int64_t sliceRecords_ = kSliceRecords;
    int threads_ = 1;
    std::map<int, std::unique_ptr<ChannelSummary>> summaries_;
};

// Reads values through a data manager (its GetNormalizedValue, mode 0, and
// ReadColumn for runs): a channel's record k at first + k * interval.
ChannelSummaries::ReaderFactory DataManagerReaders(std::shared_ptr<const acquisition::CDataManager> data);

}  // namespace views

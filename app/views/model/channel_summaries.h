#pragma once
// The value summaries of the channels of one data set, kept between redraws:
// a history file's records are read once, a live data set's new records as
// they arrive. A data set whose first record or interval changed is read anew.
#include <functional>
#include <map>
#include <memory>

#include "views/model/trend_trace.h"
#include "views/model/value_summary.h"

namespace acquisition {
class CDataManager;
}

namespace views {

class ChannelSummaries {
public:
    // Makes the reader of one channel of the data set laid out as `grid`.
    using ReaderFactory = std::function<RecordReader(int channel, const RecordGrid& grid)>;

    // Forgets every summary; later ones read through `readers`.
    void Reset(ReaderFactory readers);

    // The summary of a channel, brought up to the grid's records.
    const ChannelSummary& Get(int channel, const RecordGrid& grid);

private:
    ReaderFactory readers_ = [](int, const RecordGrid&) -> RecordReader { return [](int64_t, double*) { return 0; }; };
    RecordGrid grid_;
    std::map<int, std::unique_ptr<ChannelSummary>> summaries_;
};

// Reads values through a data manager (its GetNormalizedValue, mode 0): a
// channel's record k at first + k * interval.
ChannelSummaries::ReaderFactory DataManagerReaders(std::shared_ptr<const acquisition::CDataManager> data);

}  // namespace views

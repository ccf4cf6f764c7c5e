#include "views/model/channel_summaries.h"

#include <utility>

#include "acquisition/data_manager.h"

namespace views {

void ChannelSummaries::Reset(ReaderFactory readers) {
    readers_ = std::move(readers);
    summaries_.clear();
}

const ChannelSummary& ChannelSummaries::Get(int channel, const RecordGrid& grid) {
    if (grid.first != grid_.first || grid.interval != grid_.interval) summaries_.clear();
    grid_ = grid;
    std::unique_ptr<ChannelSummary>& summary = summaries_[channel];
    if (!summary) summary = std::make_unique<ChannelSummary>(readers_(channel, grid));
    summary->Extend(grid.records);
    return *summary;
}

ChannelSummaries::ReaderFactory DataManagerReaders(std::shared_ptr<const acquisition::CDataManager> data) {
    return [data = std::move(data)](int channel, const RecordGrid& grid) -> RecordReader {
        return [data, channel, grid](int64_t index, double* value) {
            if (!data) return 0;
            double fraction = 0;
            const auto time = static_cast<uint64_t>(grid.first + index * grid.interval);
            return data->GetNormalizedValue(0, value, &fraction, channel, time);
        };
    };
}

}  // namespace views

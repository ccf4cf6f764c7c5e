#include "views/model/channel_summaries.h"

#include <algorithm>
#include <utility>

#include "acquisition/data_manager.h"

namespace views {

void ChannelSummaries::Reset(ReaderFactory readers) {
    readers_ = std::move(readers);
    summaries_.clear();
}

ChannelSummary& ChannelSummaries::Summary(int channel, const RecordGrid& grid) {
    if (grid.first != grid_.first || grid.interval != grid_.interval) summaries_.clear();
    grid_ = grid;
    std::unique_ptr<ChannelSummary>& summary = summaries_[channel];
    if (!summary) summary = std::make_unique<ChannelSummary>(readers_(channel, grid));
    return *summary;
}

const ChannelSummary& ChannelSummaries::Get(int channel, const RecordGrid& grid) {
    ChannelSummary& summary = Summary(channel, grid);
    summary.Extend(grid.records);
    return summary;
}

const ChannelSummary& ChannelSummaries::Current(int channel, const RecordGrid& grid) {
    ChannelSummary& summary = Summary(channel, grid);
    summary.SetAvailable(grid.records);
    if (grid.records - summary.Records() <= sliceRecords_) summary.Extend(grid.records);
    return summary;
}

bool ChannelSummaries::BuildSlice() {
    for (auto& [channel, summary] : summaries_) {
        if (summary->Records() >= summary->Available()) continue;
        summary->Extend(std::min(summary->Available(), summary->Records() + sliceRecords_));
        return true;
    }
    return false;
}

bool ChannelSummaries::Building() const {
    return std::any_of(summaries_.begin(), summaries_.end(),
                       [](const auto& entry) { return entry.second->Records() < entry.second->Available(); });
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

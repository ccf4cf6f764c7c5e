/*
 * Keeps a summary per channel, all for the same record grid, made when a channel is first asked
 * for. A caller either has it completed on the spot or takes it as far as it has come and lets
 * repeated slices build the rest on several threads.
 */
#include "views/model/channel_summaries.h"

#include <algorithm>
#include <utility>

#include "acquisition/data_manager.h"
#include "platform/parallel.h"

namespace views {

void ChannelSummaries::Reset(ReaderFactory readers) {
    readers_ = std::move(readers);
    summaries_.clear();
}

ChannelSummary& ChannelSummaries::Summary(int channel, const RecordGrid& grid) {
    // More records alone keep the summaries, since they can be extended; another start or interval
    // discards them all and ends the references handed out.
    if (grid.first != grid_.first || grid.interval != grid_.interval) summaries_.clear();
    grid_ = grid;
    std::unique_ptr<ChannelSummary>& summary = summaries_[channel];
    if (!summary) {
        ChannelReaders readers = readers_(channel, grid);
        summary = std::make_unique<ChannelSummary>(std::move(readers.record), std::move(readers.column));
    }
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
    // A remainder of up to one slice is read at once; a longer one is left to BuildSlice, which
    // works up to the number given to SetAvailable.
    if (grid.records - summary.Records() <= sliceRecords_) summary.Extend(grid.records);
    return summary;
}

bool ChannelSummaries::BuildSlice() {
    std::vector<ChannelSummary*> building;
    for (auto& [channel, summary] : summaries_) {
        if (summary->Records() < summary->Available()) building.push_back(summary.get());
    }
    platform::ParallelFor(static_cast<int>(building.size()), threads_, [&building, this](int i) {
        ChannelSummary& summary = *building[static_cast<size_t>(i)];
        summary.Extend(std::min(summary.Available(), summary.Records() + sliceRecords_));
    });
    // Tells whether there was work at the start, so the call that finishes the last slice still
    // returns true and the next one, with no new records, false.
    return !building.empty();
}

bool ChannelSummaries::Building() const {
    return std::any_of(summaries_.begin(), summaries_.end(),
                       [](const auto& entry) { return entry.second->Records() < entry.second->Available(); });
}

ChannelSummaries::ReaderFactory DataManagerReaders(std::shared_ptr<const acquisition::CDataManager> data) {
    return [data = std::move(data)](int channel, const RecordGrid& grid) {
        ChannelReaders readers;
        readers.record = [data, channel, grid](int64_t index, double* value) {
            if (!data) return 0;
            double fraction = 0;
            const auto time = static_cast<uint64_t>(grid.first + index * grid.interval);
            return data->GetNormalizedValue(0, value, &fraction, channel, time);
        };
        // Without data the column reader stays empty, while the record reader above answers 0 and
        // leaves the value untouched.
        if (data) {
            readers.column = [data, channel, grid](int64_t from, int count, double* values, int* states) {
                const auto time = static_cast<uint64_t>(grid.first + from * grid.interval);
                data->ReadColumn(channel, time, grid.interval, count, values, states, true);
            };
        }
        return readers;
    };
}

}  // namespace views

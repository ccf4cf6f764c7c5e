/*
 * Connects a statistics run to the open data and turns its outcome into text. MakePlan and
 * DataReader supply what RunStatistics needs; BuildTable then makes captions and rows of formatted
 * strings, which ClipboardText joins into tab-separated lines. KindCaptions and ValueCells switch
 * over the same kinds and limit flags and have to stay in step, since a cell is matched to its
 * caption by position alone.
 */
#include "tools/statistics/statistics_table.h"

#include "platform/parallel.h"
#include "text/date_time_text.h"
#include "tools/statistics/statistics_texts.h"
#include "views/model/device_text.h"
#include "views/model/view_texts.h"
#include "views/print/print_texts.h"

namespace statistics {
namespace {

constexpr const char* kCelsius = "(℃)";
constexpr const char* kNoValue = "-.--";

std::vector<std::string> ValueCells(const acquisition::CDataManager& data, StatKind kind, LimitColumns limits,
                                    const ChannelStat& s) {
    const auto value = [&](double v) { return data.FormatValue(s.channel, kValueValid, v); };
    std::vector<std::string> cells;
    switch (kind) {
        case StatKind::PeakValleyMean: cells = {value(s.maximum), value(s.minimum), value(s.Mean())}; break;
        case StatKind::Mkt: cells = {value(s.maximum), value(s.minimum), value(s.Mean()), value(s.Mkt())}; break;
        case StatKind::OverLimit:
            if (limits.lower) cells.push_back(std::to_string(s.secondsBelow));
            if (limits.upper) cells.push_back(std::to_string(s.secondsAbove));
            break;
        case StatKind::PulseCount: cells = {std::to_string(s.pulses)}; break;
        case StatKind::None: break;
    }
    // Without one readable sample, the starting extremes, the infinite mean and the zero counts
    // would otherwise appear as results.
    if (s.samples == 0) {
        for (std::string& cell : cells) cell = kNoValue;
    }
    return cells;
}

}  // namespace

// Every shown channel is planned, even if the user wants only one; BuildTable can pick that one
// out later through onlyChannel.
StatPlan MakePlan(const _tagDevConfig& config, const StatRequest& request) {
    return {.request = request,
            .interval = config.RecordInterval,
            .channels = ShownChannels(config),
            .threads = platform::MachineThreads()};
}

// The reader keeps a reference, so `data` must outlive it, and a run may call it for several
// channels at once from different threads.
SampleReader DataReader(const acquisition::CDataManager& data) {
    return [&data](int channel, int64_t start, int64_t interval, int count, double* values, int* states) {
        data.ReadColumn(channel, static_cast<uint64_t>(start), static_cast<int>(interval), count, values, states,
                        false);
    };
}

std::vector<std::string> KindCaptions(StatKind kind, LimitColumns limits) {
    std::vector<std::string> captions = {views::ViewText(views::kTextChannel)};
    switch (kind) {
        case StatKind::PeakValleyMean:
            for (int id : {kTextPeak, kTextValley, kTextMean}) captions.push_back(StatString(id));
            break;
        case StatKind::Mkt:
            for (int id : {kTextTempHighest, kTextTempLowest, kTextTempMean})
                captions.push_back(StatString(id) + kCelsius);
            captions.push_back(std::string("MKT") + kCelsius);
            break;
        case StatKind::OverLimit:
            if (limits.lower) captions.push_back(StatString(kTextBelowLower));
            if (limits.upper) captions.push_back(StatString(kTextAboveUpper));
            break;
        case StatKind::PulseCount: captions.push_back(StatString(kTextPulseCount)); break;
        case StatKind::None: break;
    }
    return captions;
}

// Needs a loaded configuration and a channel index valid in it; BuildTable tests for the
// configuration before its loop.
std::string ChannelName(const acquisition::CDataManager& data, int channel) {
    return views::ChannelNameText(data, data.Config()->Chnl[channel].Name);
}

StatTable BuildTable(const acquisition::CDataManager& data, StatKind kind, LimitColumns limits,
                     const StatOutcome& outcome, int onlyChannel) {
    StatTable table{.kind = kind, .limits = limits, .captions = KindCaptions(kind, limits), .rows = {}};
    // Leaves captions without rows, a table for which PrintStatistics counts zero pages and
    // returns false.
    if (data.Config() == nullptr) return table;
    for (const ChannelStat& s : outcome.channels) {
        // A negative onlyChannel keeps all channels; one that took no part in the run yields no
        // row.
        if (onlyChannel >= 0 && s.channel != onlyChannel) continue;
        std::string name = ChannelName(data, s.channel);
        // KindCaptions adds no unit for this kind, so the unit follows the channel name.
        if (kind == StatKind::PeakValleyMean) {
            name += " (" + views::ChannelNameText(data, data.Config()->Chnl[s.channel].Unit) + ")";
        }
        std::vector<std::string> row = {std::move(name)};
        for (std::string& cell : ValueCells(data, kind, limits, s)) row.push_back(std::move(cell));
        table.rows.push_back(std::move(row));
    }
    return table;
}

std::string ClipboardText(const StatTable& table) {
    std::string text;
    const auto line = [&text](const std::vector<std::string>& cells, size_t width) {
        for (size_t i = 0; i < width; ++i) {
            if (i < cells.size()) text += cells[i];
            text += '\t';
        }
        text += "\r\n";
    };
    line(table.captions, table.captions.size());
    // Over-limit rows are three cells wide whichever limits are set: with the upper one alone, a
    // row holds the name, the seconds and an empty cell, each followed by a tab, under a caption
    // line of two.
    const size_t width = table.kind == StatKind::OverLimit ? 3 : table.captions.size();
    for (const std::vector<std::string>& row : table.rows) line(row, width);
    return text;
}

// Shows the first and last record times of the file, not the range chosen for a run.
std::string FileRangeText(const _tagDevConfig& config) {
    return StatString(views::print::kTextTimeRange) + ":\t[" + app_text::FormatDateTimeText(config.FirstTime, false) +
           "]\t=>\t[" + app_text::FormatDateTimeText(config.LastTime, false) + "]";
}

}  // namespace statistics

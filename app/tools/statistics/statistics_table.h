#pragma once
// A run's result as the dialog lists, copies and prints it: the captions of
// the kind and one row of texts per channel. Values are formatted as the
// file formats them ("-.--" for an infinite value); a channel without a
// readable sample shows "-.--" in every value cell.
#include <string>
#include <vector>

#include "acquisition/data_manager.h"
#include "tools/statistics/statistics_run.h"

namespace statistics {

// Which limit columns the time beyond limits shows.
struct LimitColumns {
    bool lower = true;
    bool upper = true;
};

struct StatTable {
    StatKind kind = StatKind::None;
    LimitColumns limits;  // of the run that made it
    std::vector<std::string> captions;
    std::vector<std::vector<std::string>> rows;
};

// The plan of a range that CheckRange let pass: every shown channel.
StatPlan MakePlan(const _tagDevConfig& config, const StatRequest& request);

// The file's values of a channel, read as a column; readable where the state
// is valid.
SampleReader DataReader(const acquisition::CDataManager& data);

// The column captions of a kind.
std::vector<std::string> KindCaptions(StatKind kind, LimitColumns limits);

// The rows of a result: every channel of the run when `onlyChannel` is
// negative, else the one row of that channel (none when it was not in the run).
StatTable BuildTable(const acquisition::CDataManager& data, StatKind kind, LimitColumns limits,
                     const StatOutcome& outcome, int onlyChannel);

// A channel's name as the lists show it: the name field, converted.
std::string ChannelName(const acquisition::CDataManager& data, int channel);

// The table as clipboard text: the captions and then every row, each cell
// followed by a tab and each line by "\r\n"; rows of the time beyond limits
// always carry three cells (the missing ones empty).
std::string ClipboardText(const StatTable& table);

// "时间范围:\t[first]\t=>\t[last]" of a file.
std::string FileRangeText(const _tagDevConfig& config);

}  // namespace statistics

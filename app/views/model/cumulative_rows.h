#pragma once
// The accumulated totals of the channels that accumulate and are shown: the
// rows of the cumulative list and its clipboard text.
#include <string>
#include <vector>

namespace acquisition {
class CDataManager;
}

namespace views {

struct CumulativeRow {
    int channel = 0;
    std::string name;  // of the accumulated quantity, display text
    double total = 0;
    int state = 0;  // the value state of the total: valid only once the instrument gave it
};

// A total with its decimals; a total the instrument has not given (it never
// answered) shows as its values do then, not as a zero.
std::string TotalText(const acquisition::CDataManager& data, int channel, int state, double total, int decimals);

// Channel j (below the block's count of cumulative channels) is listed when
// it accumulates and is shown.
std::vector<CumulativeRow> CumulativeRows(const acquisition::CDataManager& data);

// The list's text of a row's total: three decimals.
std::string CumulativeListText(const acquisition::CDataManager& data, const CumulativeRow& row);

// A header line and one line per row (channel number from 1, name, total
// with two decimals), tab-separated, CR LF after each, in code page 936.
std::string CumulativeCopyText(const acquisition::CDataManager& data, const std::vector<CumulativeRow>& rows);

}  // namespace views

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
};

// Channel j (below the block's count of cumulative channels) is listed when
// it accumulates and is shown.
std::vector<CumulativeRow> CumulativeRows(const acquisition::CDataManager& data);

// The list's text of a total: three decimals.
std::string CumulativeListText(double total);

// A header line and one line per row (channel number from 1, name, total
// with two decimals), tab-separated, CR LF after each, in code page 936.
std::string CumulativeCopyText(const std::vector<CumulativeRow>& rows);

}  // namespace views

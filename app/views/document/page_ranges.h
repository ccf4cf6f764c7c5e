#pragma once
// How the history view hands the visible time range from one page to the next
// when the user changes tabs: in a history file the range travels with the
// user; a live document passes none.
#include <optional>

#include "views/model/time_axis.h"

namespace views {

enum ViewPage : int { kPageCurve = 0, kPageList = 1, kPageCircle = 2, kPageBar = 3 };

// What the pages show when the tab changes.
struct PageRanges {
    TimeRange curveVisible;   // the curve's selected window, or its cursor B as both ends
    TimeRange listSelection;  // the data list's selection
};

// What the new page receives.
struct PageHandOff {
    std::optional<TimeRange> toList;
    std::optional<TimeRange> toCurve;
    std::optional<TimeRange> toCircle;
    bool rebuildCircleChannels = false;
};

PageHandOff HandOffRange(bool historyFile, int previousPage, int newPage, const PageRanges& ranges);

}  // namespace views

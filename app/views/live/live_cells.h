#pragma once
// What the overall live display shows: the shown channels of every acquiring
// instrument on every acquiring port, in port order, then the port's
// instrument order, then channel order, with their newest values. Read on the
// user-interface thread; a value comes from the analyzer's view of the latest
// poll, which a fetch under way does not write.
#include <cstdint>
#include <string>
#include <vector>

#include "acquisition/port_list.h"
#include "views/live/view_all_layout.h"

namespace views {

struct LiveCell {
    int slot = 0;  // on the page
    std::string channelName;
    std::string instrumentName;  // multi-device mode only
    std::string valueText;
    std::string accumulated;  // "∑ ..." when the channel accumulates
    std::string unit;
    CellColours colours;
    // The instrument's link is down (communication status 4): the value and
    // the total are the last ones it gave, not present ones.
    bool stale = false;

    // The colour of what the instrument measured (value, total): `live` while
    // it answers, the grey of stale values while they are its last ones.
    uint32_t MeasuredColour(uint32_t live) const { return stale ? colours.staleValue : live; }
};

// Shown channels (display state 1) of the acquiring instruments.
int CountShownLiveChannels(const acquisition::CModuleList& ports);

// The cells of the layout's current page.
std::vector<LiveCell> LiveCellsOnPage(const acquisition::CModuleList& ports, const ViewAllLayout& layout,
                                      const _tagViewAllParam& param, bool multiDevice);

// What the display says under its cells, a line each: the acquiring
// instruments whose records are not being written, with the file and the
// system's reason (after the instrument's name in multi-device mode), the
// first kStoreFaultsListed of them and then how many more. Their values are
// shown all the same: they are measured, only not recorded.
inline constexpr size_t kStoreFaultsListed = 3;
std::vector<std::string> LiveStoreFaults(const acquisition::CModuleList& ports, bool multiDevice);

}  // namespace views

#pragma once
// Which channels a chart's legend names: the shown ones that have something
// to show where the legend speaks of (a value at the cursor in the screen's
// cursor box, a point of the curve in the printed span on paper). A channel
// without one (a value word of no type the analyzer knows, a span without a
// record) draws no curve there, and no legend names it.
#include <functional>
#include <vector>

#include "analyzer_blocks.h"

namespace views {

// The shown channels (display state 1) in channel order: those a chart draws.
std::vector<int> ShownChannels(const _tagDevConfig& config);

// The shown channels in channel order for which `hasValue` holds; `hasValue`
// is asked of shown channels only.
std::vector<int> LegendChannels(const _tagDevConfig& config, const std::function<bool(int channel)>& hasValue);

}  // namespace views

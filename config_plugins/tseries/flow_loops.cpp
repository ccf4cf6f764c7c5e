/*
 * Builds the lists that the flow pages offer: percentages, loop names and flow channels. The names
 * are numbered from 01 behind a prefix in the device's language.
 */
#include "flow_loops.h"

#include <cstdio>

#include "tseries_text_ids.h"

namespace tseries {

cfg::Options PercentOptions(int first, int last, const char* format, PercentStored stored) {
    cfg::Options options;
    for (int percent = first; percent <= last; ++percent) {
        char text[16];
        std::snprintf(text, sizeof text, format, percent);
        options.items.emplace_back(text);
        // With first at 10, the item for 30 stores 30 as kPercent and 20 as kAboveFirst.
        options.values.push_back(stored == PercentStored::kPercent ? percent : percent - first);
    }
    return options;
}

namespace {

// prefix01 .. up to the count.
std::vector<std::string> Numbered(std::string_view prefix, int count) {
    std::vector<std::string> names;
    for (int n = 1; n <= count; ++n) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%02d", n);
        names.push_back(std::string(prefix) + digits);
    }
    return names;
}

}  // namespace

std::vector<std::string> LoopNames(const Device& device, int loops) {
    return Numbered(device.Texts().Text(text::kLoop), loops);
}

cfg::Options FlowChannelOptions(const Device& device) {
    const std::string_view none = device.Texts().Text(text::kNone);
    const int fixed = device.model().layout->flow.channels;
    // A layout with no fixed number of flow channels offers the device's input channels instead.
    if (fixed == 0) return ChannelOptions(device, true, none);
    cfg::Options options;
    options.items = Numbered(device.Texts().Text(text::kChannel), fixed);
    // "None" in front moves channel n to position n, leaving 0 for no channel, which
    // HasFlowChannel tests.
    options.items.insert(options.items.begin(), std::string(none));
    return options;
}

}  // namespace tseries

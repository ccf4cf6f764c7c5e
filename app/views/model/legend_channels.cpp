/*
 * Collects the channels whose state is exactly kChannelShown, leaving out list-only ones, then
 * erases those the caller's test rejects; the test runs once for each shown channel.
 */
#include "views/model/legend_channels.h"

namespace views {

std::vector<int> ShownChannels(const _tagDevConfig& config) {
    std::vector<int> shown;
    for (int channel = 0; channel < ChannelCount(config); ++channel) {
        if (config.Chnl[channel].State == kChannelShown) shown.push_back(channel);
    }
    return shown;
}

std::vector<int> LegendChannels(const _tagDevConfig& config, const std::function<bool(int channel)>& hasValue) {
    std::vector<int> named = ShownChannels(config);
    std::erase_if(named, [&](int channel) { return !hasValue(channel); });
    return named;
}

}  // namespace views

#include "views/model/legend_channels.h"

namespace views {

std::vector<int> LegendChannels(const _tagDevConfig& config, const std::function<bool(int channel)>& hasValue) {
    std::vector<int> named;
    for (int channel = 0; channel < ChannelCount(config); ++channel) {
        if (config.Chnl[channel].State == kChannelShown && hasValue(channel)) named.push_back(channel);
    }
    return named;
}

}  // namespace views

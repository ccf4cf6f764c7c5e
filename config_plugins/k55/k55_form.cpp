#include "k55_form.h"

#include <algorithm>

#include "page_controls.h"

namespace k55 {

int AnalogInputs(const tseries::Model& model, const tseries::Image& image) {
    return image.Get<uint16_t>(model.layout->system.block.at + kAnalogInputsAt);
}
int VirtualChannels(const tseries::Model& model, const tseries::Image& image) {
    return image.Get<uint16_t>(model.layout->system.block.at + kVirtualChannelsAt);
}

bool IsVirtual(const tseries::Device& device, int channel) {
    return FormOf(device.model()).virtualChannels && channel >= AnalogInputs(device.model(), device.image());
}

std::vector<std::string> ChannelNames(const tseries::Device& device, bool twoDigits) {
    if (!FormOf(device.model()).virtualChannels) return tseries::ChannelNames(device, twoDigits);
    std::vector<std::string> names;
    const int analog = AnalogInputs(device.model(), device.image());
    for (int n = 1; n <= device.ChannelCount(); ++n)
        names.push_back(n <= analog ? std::to_string(n) : std::string("V").append(std::to_string(n - analog)));
    return names;
}

}  // namespace k55

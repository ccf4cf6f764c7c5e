/*
 * Reads the channel counts from the system block, which fix the channel numbering, analog first
 * and virtual after, and writes print times in the width of the form.
 */
#include "k55_form.h"

namespace k55 {

int AnalogInputs(const tseries::Model& model, const tseries::Image& image) {
    return image.Get<uint16_t>(model.layout->system.block.at + kAnalogInputsAt);
}
int VirtualChannels(const tseries::Model& model, const tseries::Image& image) {
    return image.Get<uint16_t>(model.layout->system.block.at + kVirtualChannelsAt);
}

void SetPrintTime(tseries::Image& image, const K55Form& form, std::size_t at, int64_t local) {
    if (form.longPrint) {
        image.Set<int64_t>(at, local);
    } else {
        // Keeps the low 32 bits only, so the caller must check the range first.
        image.Set<uint32_t>(at, static_cast<uint32_t>(local));
    }
}

bool IsVirtual(const tseries::Device& device, int channel) {
    return FormOf(device.model()).virtualChannels && channel >= AnalogInputs(device.model(), device.image());
}

std::string ChannelName(const tseries::Model& model, const tseries::Image& image, int channel) {
    const int analog = AnalogInputs(model, image);
    // With 3 analog inputs, channel 2 is "3" and channel 3 is "V1".
    return channel < analog ? std::to_string(channel + 1) : "V" + std::to_string(channel - analog + 1);
}

}  // namespace k55

#include "tseries_model.h"

#include <algorithm>

namespace tseries {

int InputChannelCount(const Model& model, const Image& image) {
    const CardSlots& cards = model.cards;
    int channels = 0;
    for (int slot = 0; slot < cards.count; ++slot) {
        const std::size_t at = cards.at + cards.bytes * static_cast<std::size_t>(slot);
        const uint8_t type = image.U8(at);
        if (std::find(cards.inputTypes.begin(), cards.inputTypes.end(), type) != cards.inputTypes.end())
            channels += image.U8(at + 1);
    }
    // Cards may report more channels than the image has records for.
    return std::min(channels, cards.maxChannels);
}

}  // namespace tseries

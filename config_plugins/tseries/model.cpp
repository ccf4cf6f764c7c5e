/*
 * Answers questions about a model from its tables and, for channel counts, from the instrument's
 * image. Counts read from the image are only as good as what the instrument reported, so
 * InputChannelCount bounds them before they are used to index records.
 */
#include "tseries_model.h"

#include <algorithm>

namespace tseries {

int CardSlotChannels(const Model& model, const Image& image) {
    const CardSlots& cards = model.cards;
    const auto counts = [&](uint8_t type) {
        return std::find(cards.inputTypes.begin(), cards.inputTypes.end(), type) != cards.inputTypes.end();
    };
    bool led = false;
    int channels = 0;
    for (int slot = 0; slot < cards.count; ++slot) {
        const std::size_t at = cards.at + cards.bytes * static_cast<std::size_t>(slot);
        const uint8_t type = image.U8(at);
        // A lead card counts only in slot 0, and a leadType of 0 means the model has none. It
        // makes every later slot count whatever its type: with input type 1 and lead type 9, slots
        // (9, 4 channels), (7, 8), (1, 2) give 14, but with type 7 in slot 0 only the last slot
        // counts, giving 2.
        const bool lead = slot == 0 && cards.leadType != 0 && type == cards.leadType;
        if (counts(type) || lead || led) channels += image.U8(at + 1);
        led = led || lead;
    }
    return channels;
}

int InputChannelCount(const Model& model, const Image& image) {
    // An instrument may report more channels than the image has records for
    // (each slot up to 255, a count field up to 65535).
    return std::clamp(model.channels.rule(model, image), 0, model.channels.cap);
}

// Matches only a block's first number, not one inside its range; the result points into the
// model's table, or is null when no block starts there.
const BlockRow* BlockOf(const Model& model, uint16_t first) {
    const auto row = std::find_if(model.blocks.begin(), model.blocks.end(),
                                  [first](const BlockRow& block) { return block.first == first; });
    return row == model.blocks.end() ? nullptr : &*row;
}

bool HasChecksums(const Model& model) {
    return std::any_of(model.blocks.begin(), model.blocks.end(),
                       [](const BlockRow& block) { return block.derived == Derived::kChecksums; });
}

}  // namespace tseries

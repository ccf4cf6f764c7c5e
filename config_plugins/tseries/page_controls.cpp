/*
 * Builds the item lists that the pages' combo boxes share. Position carries meaning, since a box
 * may store the chosen index: an optional "none" text therefore goes first and moves the others up
 * by one. RelayOptions builds on TwoDigits and ChannelOptions on ChannelNames, so both follow the
 * counts the device gives at the time of the call.
 */
#include "page_controls.h"

#include <cstdio>

#include "tseries_text_ids.h"

namespace tseries {

cfg::Options TwoDigits(int count, const char* format, int first) {
    cfg::Options options;
    for (int i = 0; i < count; ++i) {
        char text[16];
        // snprintf cuts an item to 15 characters, so a longer format loses its end.
        std::snprintf(text, sizeof text, format, first + i);
        options.items.emplace_back(text);
    }
    return options;
}

cfg::Options RelayOptions(const Device& device, std::string_view none) {
    cfg::Options options = TwoDigits(RelaysOf(device.model().layout->relays, device.image()), "R%02d", 1);
    // With the extra item in front, relay n sits at index n; without it, at n - 1.
    if (!none.empty()) options.items.insert(options.items.begin(), std::string(none));
    return options;
}

std::vector<std::string> ChannelNames(const Device& device, bool twoDigits) {
    std::vector<std::string> names;
    const std::string prefix(device.Texts().Text(text::kChannel));
    // A model's own naming function takes the channel from 0, while the built names count from 1.
    const Model& model = device.model();
    for (int n = 1; n <= device.ChannelCount(); ++n)
        names.push_back(model.channels.name ? model.channels.name(model, device.image(), n - 1)
                                            : prefix + (twoDigits && n < 10 ? "0" : "") + std::to_string(n));
    return names;
}

cfg::Options ChannelOptions(const Device& device, bool twoDigits, std::string_view none) {
    cfg::Options options;
    if (!none.empty()) options.items.emplace_back(none);
    for (std::string& name : ChannelNames(device, twoDigits)) options.items.push_back(std::move(name));
    return options;
}

cfg::Options CurveColours(const cfg::TextTable& texts) {
    cfg::Options options;
    const auto names = texts.List(text::kCurveColourNames);
    for (std::size_t i = 0; i < std::size(kCurveColours); ++i) {
        // A text list shorter than the colour table leaves a blank name, but the colour is still
        // added, so items and colours stay paired by stored index.
        options.items.emplace_back(i < names.size() ? names[i] : std::string_view());
        options.colours.push_back(kCurveColours[i]);
    }
    return options;
}

}  // namespace tseries

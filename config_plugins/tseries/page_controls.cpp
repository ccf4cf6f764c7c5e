#include "page_controls.h"

#include "tseries_text_ids.h"

namespace tseries {

std::vector<std::string> ChannelNames(const Device& device, bool twoDigits) {
    std::vector<std::string> names;
    const std::string prefix(device.Texts().Text(text::kChannel));
    for (int n = 1; n <= device.ChannelCount(); ++n)
        names.push_back(prefix + (twoDigits && n < 10 ? "0" : "") + std::to_string(n));
    return names;
}

cfg::Options CurveColours(const cfg::TextTable& texts) {
    cfg::Options options;
    const auto names = texts.List(text::kCurveColourNames);
    for (std::size_t i = 0; i < std::size(kCurveColours); ++i) {
        options.items.emplace_back(i < names.size() ? names[i] : std::string_view());
        options.colours.push_back(kCurveColours[i]);
    }
    return options;
}

}  // namespace tseries

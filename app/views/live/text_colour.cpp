#include "views/live/text_colour.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace views {
namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;

// The linear light of each 8-bit sRGB level, made once: every text of every
// cell is measured at each repaint.
const std::array<double, 256>& LinearLevels() {
    static const std::array<double, 256> levels = [] {
        std::array<double, 256> made{};
        for (size_t level = 0; level < made.size(); ++level) {
            const double c = static_cast<double>(level) / 255.0;
            made[level] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return made;
    }();
    return levels;
}

double Luminance(uint32_t colour) {
    const std::array<double, 256>& linear = LinearLevels();
    return 0.2126 * linear[colour & 0xFF] + 0.7152 * linear[(colour >> 8) & 0xFF] +
           0.0722 * linear[(colour >> 16) & 0xFF];
}

uint32_t Grey(int level) {
    const auto c = static_cast<uint32_t>(std::clamp(level, 0, 255));
    return c | (c << 8) | (c << 16);
}

// Black or white, whichever stands out more on the background.
uint32_t Extreme(uint32_t background) {
    return ContrastRatio(kWhite, background) >= ContrastRatio(kBlack, background) ? kWhite : kBlack;
}

}  // namespace

double ContrastRatio(uint32_t first, uint32_t second) {
    const double a = Luminance(first);
    const double b = Luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

uint32_t ReadableTextColour(uint32_t wanted, uint32_t background) {
    return ContrastRatio(wanted, background) >= kReadableContrast ? wanted : Extreme(background);
}

uint32_t DimmedTextColour(uint32_t background) {
    // From the background's side, the first grey towards the extreme that
    // reads; the extreme always does (at least 4.58 on any background).
    const bool lighter = Extreme(background) == kWhite;
    for (int level = lighter ? 0 : 255; level >= 0 && level <= 255; level += lighter ? 1 : -1) {
        if (ContrastRatio(Grey(level), background) >= kReadableContrast &&
            (Luminance(Grey(level)) > Luminance(background)) == lighter)
            return Grey(level);
    }
    return Extreme(background);
}

}  // namespace views

#pragma once
// The device list's geometry and colours, apart from any window: the height
// of a port's block, the scroll range, the instrument row under a point, the
// connect progress a port row shows and the fill of an instrument row.
#include <cstdint>
#include <optional>

namespace acquisition {
class CQZModule;
}

namespace devices {

inline constexpr int kRowHeight = 50;
inline constexpr int kLineStep = 20;
inline constexpr int kPageStep = 50;
inline constexpr int kWheelNotch = 120;

// Colours as 0xRRGGBB.
inline constexpr uint32_t kPaneBackground = 0xC0C0C0;
inline constexpr uint32_t kPortBackground = 0xC0C0C0;
inline constexpr uint32_t kProgressColour = 0x00C000;
inline constexpr uint32_t kInstrumentBase = 0x9B9B9B;
inline constexpr uint32_t kInstrumentAttention = 0xFFFF00;
inline constexpr uint32_t kFrameLight = 0xFFFFFF;
inline constexpr uint32_t kFrameDark = 0x000000;

// A port's block: the port row, and one row per instrument when expanded.
inline int BlockHeight(bool expanded, int instrumentCount) {
    return kRowHeight + (expanded ? kRowHeight * instrumentCount : 0);
}

struct ScrollRange {
    int maximum = 0;
    int position = 0;
};
// The scroll range for the blocks' total height in the client height, with
// the position kept within it; everything fits: 0 and 0.
ScrollRange ClampScroll(int clientHeight, int totalHeight, int position);

// The instrument row at a height inside a block; -1 inside the port row.
inline int InstrumentRowAt(int y) { return y < kRowHeight ? -1 : (y - kRowHeight) / kRowHeight; }

// The width of a progress bar of `percent` in a row `rowWidth` wide.
int ProgressWidth(int rowWidth, int percent);

// The average progress of the instruments a connecting port works on (the
// ones in use, and only the target when the connect has one); nothing when
// the port does not connect, stops, or no instrument counts.
std::optional<int> PortProgress(const acquisition::CQZModule& port);

// What an instrument row shows besides its texts.
struct InstrumentLook {
    uint32_t fill = kInstrumentBase;
    std::optional<int> progress;  // percent, while identifying
};
InstrumentLook LookOf(int state, int commStatus, bool disabled, int progress);

}  // namespace devices

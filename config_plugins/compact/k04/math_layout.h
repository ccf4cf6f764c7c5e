#pragma once
// Which controls of the math page show for a channel, in the order in which
// they are placed: a pure function of the few codes that decide it, so the
// page only applies it and a table can test it.
#include <span>
#include <vector>

namespace k04::math {

struct LayoutCodes {
    int function = 0;  // 0 disabled, 1 enabled
    int model = 0;
    int device = 0;
    int variant = 0;  // the DiffP model of device 4
    int medium = 0;
    int tubeMaterial = 0;
    int throttleMaterial = 0;
    int calculation = 0;  // of water heat
};

struct Layout {
    std::vector<int> shown;     // control and group ids, in placing order
    std::vector<int> disabled;  // shown but taking nothing
};

Layout LayoutOf(const LayoutCodes& codes);

// The rows of the flow group a device uses, top to bottom (0 .. 9); row 9 only
// for steam media.
std::vector<int> FlowRows(int device, int medium);

}  // namespace k04::math

/*
 * Works out the page count, the page, the button strip and the cell area once, in the constructor,
 * from the grid settings, the number of channels and the size of the display; the other methods
 * only calculate from these. A separate function picks a cell's colours.
 */
#include "views/live/view_all_layout.h"

#include <algorithm>

#include "views/live/text_colour.h"

namespace views {
namespace {

// The cells' names, units and totals, where they read.
constexpr uint32_t kCellTextColour = 0xFFFFFF;

}  // namespace

// The page count calls CellsPerPage, so the rows and columns must stay declared ahead of it. It
// rounds up: on 36 cells, 36 channels give 71 / 36 = 1 page and 37 give 72 / 36 = 2.
ViewAllLayout::ViewAllLayout(const _tagViewAllParam& param, int shown, int currentPage, int width, int height)
    : rows_(std::clamp(param.NumH, 1, 20)),
      columns_(std::clamp(param.NumV, 1, 20)),
      pageCount_(shown > 0 ? (CellsPerPage() + shown - 1) / CellsPerPage() : 0),
      currentPage_(currentPage < 1 || currentPage > pageCount_ ? 1 : currentPage),
      client_{0, 0, std::max(0, width), std::max(0, height)} {
    if (pageCount_ > 1) {
        strip_ = {client_.left, client_.top, client_.right, client_.top + kPageStripHeight};
        cells_ = {client_.left, client_.top + kPageStripHeight + 1, client_.right, client_.bottom};
    } else {
        cells_ = client_;
    }
}

Rect ViewAllLayout::Cell(int slot) const {
    // Sizes stay fractional and are cut at the edges, so a cell ends where the next begins: 100
    // pixels in 6 columns run 0 to 16, then 16 to 33.
    const double width = static_cast<double>(cells_.Width()) / columns_;
    const double height = static_cast<double>(cells_.Height()) / rows_;
    const int row = slot / columns_;
    const int column = slot % columns_;
    return {cells_.left + static_cast<int>(column * width), cells_.top + static_cast<int>(row * height),
            cells_.left + static_cast<int>((column + 1) * width), cells_.top + static_cast<int>((row + 1) * height)};
}

std::optional<int> ViewAllLayout::SlotOf(int index) const {
    const int first = CellsPerPage() * (currentPage_ - 1);
    if (index < first || index >= first + CellsPerPage()) return std::nullopt;
    return index - first;
}

CellColours ColoursOfCell(const _tagViewAllParam& param, int alarmResult, bool multiDevice, uint32_t instrumentColour) {
    CellColours colours{.background = multiDevice ? instrumentColour : static_cast<uint32_t>(param.BKClr),
                        .value = static_cast<uint32_t>(param.ValClr)};
    if (alarmResult >= 0 && alarmResult <= 3) {
        colours.background = static_cast<uint32_t>(param.BKAlmClr);
        colours.value = static_cast<uint32_t>(param.ValAlmClr);
        colours.alarmed = true;
    }
    // Measured last, because an alarm changes the background the texts must read on.
    colours.value = ReadableTextColour(colours.value, colours.background);
    colours.text = ReadableTextColour(kCellTextColour, colours.background);
    colours.staleValue = DimmedTextColour(colours.background);
    return colours;
}

}  // namespace views

#include "views/live/view_all_layout.h"

#include <algorithm>

namespace views {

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

Rect ViewAllLayout::PageButton(int page) const {
    const int left = strip_.left + 10 + (page - 1) * 100;
    return {left, strip_.top + 10, left + 80, strip_.bottom - 10};
}

std::optional<int> ViewAllLayout::PageAt(int x, int y) const {
    if (pageCount_ < 2 || !strip_.Contains(x, y)) return std::nullopt;
    for (int page = 1; page <= pageCount_; ++page) {
        if (PageButton(page).Contains(x, y)) return page;
    }
    return std::nullopt;
}

Rect ViewAllLayout::Cell(int slot) const {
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
    return colours;
}

}  // namespace views

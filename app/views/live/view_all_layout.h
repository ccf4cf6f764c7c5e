#pragma once
// The overall live display: every shown channel of every acquiring instrument
// as a cell of a rows x columns grid, paged when the cells do not fit, with
// the page buttons in a strip along the top (page_strip.h).
#include <cstdint>
#include <optional>
#include <vector>

#include "settings/config_settings.h"
#include "views/model/rect.h"

namespace views {

inline constexpr int kPageStripHeight = 49;

class ViewAllLayout {
public:
    // Grid and colours from the settings (rows and columns at least 1),
    // `shown` channels, `currentPage` 1-based (one past the pages becomes 1),
    // in a client area of width x height.
    ViewAllLayout(const _tagViewAllParam& param, int shown, int currentPage, int width, int height);

    int PageCount() const { return pageCount_; }
    int CurrentPage() const { return currentPage_; }
    int CellsPerPage() const { return rows_ * columns_; }
    // Empty with one page or none; its buttons are page_strip.h's.
    const Rect& PageStrip() const { return strip_; }
    const Rect& CellArea() const { return cells_; }
    // Cell `slot` (0 .. cells per page - 1) of the page, row by row.
    Rect Cell(int slot) const;
    // Whether running index `index` of the shown channels falls on the page,
    // and in which slot.
    std::optional<int> SlotOf(int index) const;

private:
    int rows_;
    int columns_;
    int pageCount_;
    int currentPage_;
    Rect client_;
    Rect strip_;
    Rect cells_;
};

// The colours of one cell. Its texts read on its background whatever colour
// the user gave it (text_colour.h).
struct CellColours {
    uint32_t background = 0;
    uint32_t value = 0;
    // Names, unit and total: white where that reads.
    uint32_t text = 0;
    // The value while the instrument's link is down: a grey.
    uint32_t staleValue = 0;
    bool alarmed = false;
};

// An alarm result of 0 .. 3 (low-low, low, high, high-high) turns the cell to
// the alarm colours. Multi-device mode gives each instrument its own
// background.
CellColours ColoursOfCell(const _tagViewAllParam& param, int alarmResult, bool multiDevice, uint32_t instrumentColour);

}  // namespace views

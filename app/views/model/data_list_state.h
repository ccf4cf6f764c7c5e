#pragma once
// The data list without a window: rows of records (every row-step-th record)
// under a two-row header, a sequence and a time column and one column per
// listed channel; its top row, selection, scroll positions, column widths and
// live following. Rows are 20 pixels high; rows 0 and 1 are the header.
#include <cstdint>
#include <string>
#include <vector>

#include "analyzer_blocks.h"
#include "views/model/rect.h"
#include "views/model/time_axis.h"

namespace acquisition {
class CDataManager;
}

namespace views {

inline constexpr int kListRowHeight = 20;
inline constexpr int kListHeaderRows = 2;
inline constexpr int kListBarSize = 16;
inline constexpr int kListMaxScroll = 32767;
// The width that stands behind the last channel and ends every column walk.
inline constexpr int kListEndColumnWidth = 20000;

// Scroll-bar actions.
enum class ScrollAction { LineBack, LineForward, PageBack, PageForward, Track, Other };

// A column on screen: 0 the sequence number, 1 the time, 2 + i channel i.
struct ListColumn {
    int index = 0;
    int left = 0;
    int width = 0;
    int Channel() const { return index - 2; }
};

// Display states whose channel has a column.
bool HasListColumn(uint8_t state);

class DataListState {
public:
    DataListState();

    // The data set (its channel count is held to the block's room). A record
    // interval of 0 or less lists nothing.
    void SetData(int channels, int interval, Time first, Time last);
    bool HasData() const { return hasData_; }
    // New first and last record times of a live data set.
    void SetTimes(Time first, Time last);

    // Records per row, at least 1.
    void SetRowStep(int step);
    int RowStep() const { return rowStep_; }
    int64_t RowSpan() const { return static_cast<int64_t>(rowStep_) * interval_; }

    // Row r's record time, held within the data; r's row from a time; the
    // sequence number of a time's row (counted from 1).
    Time TimeOfRow(int64_t r) const;
    int64_t RowOfTime(Time t) const;
    int64_t SequenceNumber(Time t) const;

    // Lays the list out in a client rectangle: the column widths (once per
    // list), the strips taken by the scroll bars, whether the vertical bar is
    // needed, and the bars' ranges as they are made.
    void Layout(const Rect& client, const _tagDevConfig* config);
    const Rect& Drawing() const { return drawing_; }
    int VisibleRows() const { return drawing_.Height() / kListRowHeight; }
    bool VerticalBarNeeded() const { return vbarNeeded_; }
    bool VerticalBarMade() const { return vbarMade_; }
    bool HorizontalBarShown() const { return hbarMade_; }
    int VerticalRange() const { return vrange_; }
    int VerticalPosition() const { return vpos_; }
    int HorizontalRange() const { return channels_ - 1; }
    Rect VerticalStrip() const;
    Rect HorizontalStrip() const;

    // The columns on screen from x 0 while left of `right`.
    std::vector<ListColumn> VisibleColumns(const _tagDevConfig& config, int right) const;
    int Width(int column) const { return widths_[column]; }
    int ChannelAreaLeft() const { return widths_[0] + widths_[1]; }

    // Scrolling.
    void ScrollDown(int rows);
    void ScrollUp(int rows);
    void VerticalScroll(ScrollAction action, int trackPosition);
    void HorizontalScroll(ScrollAction action, int trackPosition);
    int FirstVisibleChannel() const { return firstChannel_; }
    void Wheel(int delta);

    // The mouse. Press: a record row selects (with shift, the end moves).
    // Drag with the left button: the end follows; true when it moved (the
    // cursor-value window shows start and end).
    void PressLeft(int x, int y, bool shift, const _tagDevConfig* config);
    bool DragSelection(int y);
    void ReleaseLeft() { resizing_ = false; }
    bool Resizing() const { return resizing_; }
    // The border under the mouse in the header, -1 for none.
    int HoverBorder(int x, int y, const _tagDevConfig& config);
    // A drag of the resized border to x.
    void ResizeTo(int x, int y);

    Time SelectionStart() const { return selStart_; }
    Time SelectionEnd() const { return selEnd_; }
    // The selection start, or the first record when it lies before.
    Time GetSelectionStart() const;
    // The selected rows, lowest first, as rows on screen (may lie off it).
    bool SelectionShown() const { return selStart_ >= first_; }
    int64_t SelectionLowRow() const;
    int64_t SelectionHighRow() const;

    // The page's operations.
    void SetTimeRange(Time start, Time end);
    void ShowTime(Time t);
    void SelectAll();
    void LiveRefresh(Time first, Time last);

    // The selected rows as text: a header line and one line per row, fields
    // separated by tabs, lines ended by CR LF, in code page 936. Empty when
    // nothing is selected.
    std::string CopyText(const acquisition::CDataManager& data) const;

    Time TopTime() const { return top_; }
    Time first() const { return first_; }
    Time last() const { return last_; }
    int channels() const { return channels_; }
    bool follow() const { return follow_; }
    bool& FollowFlag() { return follow_; }

private:
    void ComputeWidths(const _tagDevConfig& config);
    void UpdateVerticalPosition();
    int64_t Records() const;

    bool hasData_ = false;
    Rect client_;
    Rect drawing_;
    std::vector<int> widths_;
    int channels_ = 1;
    int interval_ = 0;
    Time first_ = 0;
    Time last_ = 0;
    bool widthsSet_ = false;
    int firstChannel_ = 0;
    Time top_ = 0;
    int rowStep_ = 1;
    bool vbarNeeded_ = false;
    bool vbarMade_ = false;
    bool hbarMade_ = false;
    int vrange_ = 0;
    int vpos_ = 0;
    Time selStart_ = 0;
    Time selEnd_ = 0;
    int border_ = -1;
    bool resizing_ = false;
    int dragX_ = 0;
    int dragY_ = 0;
    bool follow_ = true;
};

}  // namespace views

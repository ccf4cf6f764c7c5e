#pragma once
// The table of the cursor-value window without a window: record numbers and
// times at cursors A and B, their differences, and each shown channel's value
// at A, at B and B - A. The channel rows scroll over the shown channels.
#include <string>
#include <vector>

#include "analyzer_blocks.h"
#include "views/model/time_axis.h"

namespace acquisition {
class CDataManager;
}

namespace views {

// Channel rows start below the four header rows.
inline constexpr int kValueRowsTop = 120;
inline constexpr int kValueRowHeight = 20;
// Up to this many shown channels fit without a scroll bar.
inline constexpr int kValueRowsWithoutScroll = 6;

struct CursorValue {
    std::string text;
    bool alarm = false;  // drawn in the alarm colour
};

struct CursorValueRow {
    int channel = 0;
    std::string name;
    CursorValue a;
    CursorValue b;
    CursorValue difference;  // in the colour of b
};

class CursorValuesState {
public:
    void SetData(Time first, Time last, int interval);
    bool HasData() const { return hasData_; }
    void SetCursors(Time a, Time b);
    Time cursorA() const { return a_; }
    Time cursorB() const { return b_; }

    // The shown channels of the block; the scroll bar is needed from seven
    // on. Fewer shown channels than the first row brings the table back to
    // the top.
    void Update(const _tagDevConfig& config);
    bool ScrollNeeded() const { return static_cast<int>(shown_.size()) > kValueRowsWithoutScroll; }
    int MaxPosition() const { return static_cast<int>(shown_.size()); }
    int FirstRow() const { return firstRow_; }
    const std::vector<int>& ShownChannels() const { return shown_; }

    // Scroll-bar steps: -1 a line up, +1 a line down, or a thumb position.
    void LineUp();
    void LineDown();
    void Track(int position);

    // The texts of the header rows; empty until both cursors are set.
    std::string RecordNumberText(Time t) const;
    std::string RecordDifferenceText() const;
    std::string TimeDifferenceText() const;
    bool CursorsSet() const { return a_ != 0 && b_ != 0; }

    // The channel rows that fit in `rows` rows from the first row.
    std::vector<CursorValueRow> Rows(const acquisition::CDataManager& data, int rows) const;

private:
    void HoldFirstRow();

    bool hasData_ = false;
    Time first_ = 0;
    Time last_ = 0;
    int interval_ = 0;
    Time a_ = 0;
    Time b_ = 0;
    std::vector<int> shown_;
    int firstRow_ = 0;
};

}  // namespace views

#pragma once
// The circle page of the file-information dialog without its window: it edits
// the circle settings of a copy of the device configuration block, which its
// owner fills before and takes back on OK.
#include <string>
#include <vector>

#include "circle_def.h"
#include "views/dialogs/channel_hiding.h"

namespace views::dialogs {

inline constexpr int kCircleOneChannel = 0;
inline constexpr int kCircleSeveralChannels = 1;
inline constexpr int kCirclePercent = 0;
inline constexpr int kCircleValue = 1;

struct CircleRow {
    int channel = 0;
    std::string name;
};

// What the page's controls show.
struct CircleView {
    int circleType = 0;
    int scaleType = 0;
    double low = 0;
    double high = 100;
    std::vector<bool> checks;      // one per row
    bool channelsEnabled = false;  // the scale combo, the list and its two buttons
    bool rangeEnabled = false;     // the two range edits
};

class CircleSettings {
public:
    // The copy is the owner's and must outlive the page.
    CircleSettings(_tagDevConfig& copy, const ChannelNamer& name);

    // Channels in display state 0 or 1, in channel order.
    const std::vector<CircleRow>& Rows() const { return rows_; }

    // The copy's settings as the controls show them; with the percentage scale
    // the copy's range becomes 0 .. 100 first.
    CircleView Load();

    CircleView SetCircleType(int type);
    CircleView SetScaleType(int type);
    // Leaving the low edit stores its value and reformats nothing.
    void LeaveLow(double low);
    CircleView LeaveHigh(double high);
    // "全选" and "反选": every listed channel on, or every one off.
    CircleView SelectAll(bool on);
    // A check box ticked or cleared by hand: kept in the copy at once, so that
    // a later change of display, scale or range, which shows the copy again,
    // keeps it.
    void SetChecked(size_t row, bool on);

    // What the owner takes on OK: the copy's settings with the controls as they
    // stand.
    _tagCircleDef Result(const std::vector<bool>& checks, double low, double high) const;

private:
    _tagCircleDef Def() const { return ReadCircleDef(copy_); }

    _tagDevConfig& copy_;
    std::vector<CircleRow> rows_;
};

// "%.3lf", with a full stop whatever the locale.
std::string CircleRangeText(double value);

}  // namespace views::dialogs

#pragma once
// Where the parts of the trend-curve chart lie: the overview strip across the
// top, the plot below it, Y scales of 68 pixels left of the plot (the main
// scale next to it, then the left auxiliary scales) and right of it (the right
// auxiliary scales), and the 30-pixel band under the plot with the time axis
// and the scale titles.
#include <vector>

#include "view_def/view_def.h"
#include "views/model/rect.h"

namespace views {

inline constexpr int kScaleWidth = 68;
inline constexpr int kStripHeight = 100;
inline constexpr int kPlotTop = 105;
inline constexpr int kBottomBand = 30;

// The enabled auxiliary scales by position: left[p] is the auxiliary scale at
// left position p (counted outward from the main scale), right[p] the one at
// right position p (counted from the plot).
struct AuxScaleSlots {
    std::vector<int> left;
    std::vector<int> right;
};

AuxScaleSlots ArrangeAuxScales(const _tagViewDef& view);

struct CurveLayout {
    Rect client;
    Rect plot;
    Rect strip;
    int nL = 0;
    int nR = 0;

    // Client x of strip and plot pixel 0.
    int Offset() const { return client.left + kScaleWidth * nL + kScaleWidth; }
    // The band under the plot that carries the time axis.
    Rect TimeBand() const;
    // The scale areas left and right of the plot, between plot top and bottom.
    Rect LeftScales() const;
    Rect RightScales() const;
    // The live follow check box, left of the strip.
    Rect FollowBox() const;
};

// A client rectangle too small for the parts leaves them empty, never inverted.
CurveLayout LayoutCurve(const Rect& client, const AuxScaleSlots& positions);

}  // namespace views

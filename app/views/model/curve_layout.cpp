/*
 * Divides the client rectangle into the chart's parts using fixed pixel sizes. ArrangeAuxScales
 * sorts the enabled scales by side, LayoutCurve turns their counts into the plot and strip, and
 * the CurveLayout methods derive the remaining areas from those stored values, so LayoutCurve has
 * to run first.
 */
#include "views/model/curve_layout.h"

#include <algorithm>

namespace views {
namespace {

// Pulls right up to left and bottom up to top, so a client area narrower than its scales gives
// width 0.
Rect Ordered(Rect r) {
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    return r;
}

}  // namespace

AuxScaleSlots ArrangeAuxScales(const _tagViewDef& view) {
    AuxScaleSlots positions;
    for (int j = 0; j < kViewAuxScaleCount; ++j) {
        if (!view.AuxScale[j].Enable) continue;
        (view.AuxScale[j].Pos != 0 ? positions.right : positions.left).push_back(j);
    }
    return positions;
}

CurveLayout LayoutCurve(const Rect& client, const AuxScaleSlots& positions) {
    CurveLayout layout;
    layout.client = client;
    layout.nL = static_cast<int>(positions.left.size());
    layout.nR = static_cast<int>(positions.right.size());
    // Offset() reads nL, so the counts are stored first: client.left 0 with two left scales gives
    // 136 + 68 = 204.
    const int left = layout.Offset();
    const int right = client.right - kScaleWidth * layout.nR;
    layout.plot = Ordered({left, client.top + kPlotTop, right, client.bottom - kBottomBand});
    layout.strip = Ordered({left, client.top, right, client.top + kStripHeight});
    return layout;
}

Rect CurveLayout::TimeBand() const {
    return Ordered({Offset(), client.bottom - kBottomBand, client.right - kScaleWidth * nR, client.bottom});
}

Rect CurveLayout::LeftScales() const {
    return Ordered({client.left, plot.top, client.left + kScaleWidth * (nL + 1), plot.bottom});
}

Rect CurveLayout::RightScales() const {
    return Ordered({client.right - kScaleWidth * nR, plot.top, client.right, plot.bottom});
}

Rect CurveLayout::FollowBox() const {
    const int x = client.left + kScaleWidth * nL;
    return {x + 4, client.top + 10, x + 66, client.top + 30};
}

}  // namespace views

/*
 * Decides which time range the page being opened takes over from the page being left. The result
 * depends only on the arguments, so the caller must read the ranges from the pages before it moves
 * one of them.
 */
#include "views/document/page_ranges.h"

namespace views {

PageHandOff HandOffRange(bool historyFile, int previousPage, int newPage, const PageRanges& ranges) {
    PageHandOff handOff;
    if (!historyFile) return handOff;
    switch (newPage) {
        case kPageList: handOff.toList = ranges.curveVisible; break;
        case kPageCurve:
            if (previousPage == kPageList) handOff.toCurve = ranges.listSelection;
            break;
        case kPageCircle: {
            // Stays empty when the user comes from the bar page, and the circle then keeps its own
            // range.
            std::optional<TimeRange> from;
            if (previousPage == kPageCurve) from = ranges.curveVisible;
            if (previousPage == kPageList) from = ranges.listSelection;
            // A single instant is no range for a circle.
            if (from && from->start != from->end) handOff.toCircle = from;
            handOff.rebuildCircleChannels = true;
            break;
        }
        default: break;
    }
    return handOff;
}

}  // namespace views

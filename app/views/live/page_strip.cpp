/*
 * Works out the row of page buttons once, in the constructor, and answers hit tests and scrolling
 * questions from that result. No method changes the strip: ScrolledBy and FirstShowing return a
 * first page from which the caller builds the next strip.
 */
#include "views/live/page_strip.h"

#include <algorithm>

namespace views {
namespace {

constexpr int kMargin = 10;  // around the buttons, at the ends and above and below
constexpr int kPitch = 100;
constexpr int kButtonWidth = 80;
constexpr int kArrowWidth = 30;

}  // namespace

// With under two pages or no height, pageCount_ and shown_ are 0, so LastShown is 0 and no page
// has a button.
PageStrip::PageStrip(const Rect& strip, int pageCount, int firstShown)
    : strip_(strip), pageCount_(pageCount < 2 || strip.Height() <= 0 ? 0 : pageCount) {
    if (pageCount_ == 0) return;
    // Three pages from left 0 end at 10 + 200 + 80 = 290: a strip 300 wide holds them, one of 299
    // scrolls.
    const int lastRight = strip_.left + kMargin + (pageCount_ - 1) * kPitch + kButtonWidth;
    scrolls_ = lastRight > strip_.right - kMargin;
    buttonWidth_ = kButtonWidth;
    buttonsLeft_ = strip_.left + kMargin;
    shown_ = pageCount_;
    if (scrolls_) {
        const int top = strip_.top + kMargin;
        const int bottom = strip_.bottom - kMargin;
        previous_ = {strip_.left + kMargin, top, strip_.left + kMargin + kArrowWidth, bottom};
        next_ = {strip_.right - kMargin - kArrowWidth, top, strip_.right - kMargin, bottom};
        buttonsLeft_ = previous_.right + kMargin;
        // In a strip 320 wide the buttons start at 50 and the right arrow at 280, so room is 220
        // and (220 + 20) / 100 gives two buttons.
        const int room = std::max(0, next_.left - kMargin - buttonsLeft_);
        // The last button of the run needs no gap after it; a strip too
        // narrow for one whole button still shows one, narrowed.
        shown_ = std::clamp((room + kPitch - kButtonWidth) / kPitch, 1, pageCount_);
        buttonWidth_ = std::min(kButtonWidth, room);
    }
    // Must come after shown_ is final, since HeldFirst uses it.
    first_ = HeldFirst(firstShown);
}

// The last run ends at the last page: nine pages with two shown hold the first to 1 through 8.
int PageStrip::HeldFirst(int first) const { return std::clamp(first, 1, std::max(1, pageCount_ - shown_ + 1)); }

Rect PageStrip::Button(int page) const {
    if (page < first_ || page > LastShown()) return {};
    const int left = buttonsLeft_ + (page - first_) * kPitch;
    return {left, strip_.top + kMargin, left + buttonWidth_, strip_.bottom - kMargin};
}

// A point in the gap between two buttons hits nothing.
std::optional<StripHit> PageStrip::At(int x, int y) const {
    if (pageCount_ == 0 || !strip_.Contains(x, y)) return std::nullopt;
    if (previous_.Contains(x, y)) return StripHit{.kind = StripHit::Previous};
    if (next_.Contains(x, y)) return StripHit{.kind = StripHit::Next};
    for (int page = first_; page <= LastShown(); ++page) {
        if (Button(page).Contains(x, y)) return StripHit{.kind = StripHit::Page, .page = page};
    }
    return std::nullopt;
}

int PageStrip::ScrolledBy(int buttons) const { return HeldFirst(first_ + buttons); }

// With pages 1 and 2 shown, page 5 gives 4, so it appears as the last of the run.
int PageStrip::FirstShowing(int page) const {
    if (page < first_) return HeldFirst(page);
    if (page > LastShown()) return HeldFirst(page - shown_ + 1);
    return first_;
}

}  // namespace views

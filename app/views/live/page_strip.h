#pragma once
// The page buttons along the top of the overall display. Where every button
// fits they stand at their fixed pitch from the strip's left; where not, an
// arrow at each end scrolls a run of them, so that every page can be reached
// at any page count and width.
#include <optional>

#include "views/model/rect.h"

namespace views {

// What a point of the strip holds.
struct StripHit {
    enum Kind { Page, Previous, Next } kind = Page;
    int page = 0;  // for Page
};

class PageStrip {
public:
    // The strip's rectangle (empty with fewer than two pages), the page count,
    // and the first page whose button is shown (held to the pages).
    PageStrip(const Rect& strip, int pageCount, int firstShown);

    // Not every button fits: arrows at both ends scroll them.
    bool Scrolls() const { return scrolls_; }
    int FirstShown() const { return first_; }
    int LastShown() const { return first_ + shown_ - 1; }
    // Button of page k (1-based); empty when it is not shown.
    Rect Button(int page) const;
    // Empty when the strip does not scroll.
    const Rect& PreviousArrow() const { return previous_; }
    const Rect& NextArrow() const { return next_; }
    // An arrow that has nothing more to show in its direction.
    bool CanScrollBack() const { return scrolls_ && first_ > 1; }
    bool CanScrollOn() const { return scrolls_ && LastShown() < pageCount_; }

    std::optional<StripHit> At(int x, int y) const;
    // The first shown page after scrolling by `buttons` (negative: back).
    int ScrolledBy(int buttons) const;
    // The first shown page that brings page k into view, moving no more than
    // it must.
    int FirstShowing(int page) const;
    // How many buttons an arrow scrolls: the run that is shown.
    int Run() const { return shown_; }

private:
    int HeldFirst(int first) const;

    Rect strip_;
    int pageCount_;
    bool scrolls_ = false;
    int shown_ = 0;
    int first_ = 1;
    int buttonWidth_ = 0;
    int buttonsLeft_ = 0;
    Rect previous_;
    Rect next_;
};

}  // namespace views

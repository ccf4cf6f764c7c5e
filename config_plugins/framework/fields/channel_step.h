#pragma once
// The fragment of every page that shows one channel of many at a time: the
// channel chosen in a selector or stepped with Last and Next, and its settings
// copied to other channels checked in a list ("Copy to", then Select all,
// Reverse, OK or Cancel). The state and its rules live here; a page places the
// rows in its table with the press and select functions below and says which
// channels a copy may go to and what it copies.
//
// A page using the functions offers Steps() (its ChannelStep), ChannelCount(),
// and for a copy CopyCandidates() and CopyTo(channels).
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "page_view.h"

namespace cfg {

class ChannelStep {
public:
    // The channel shown of `count`: the one chosen, the last one left when
    // there are fewer now.
    int Shown(int count) const { return std::clamp(current_, 0, std::max(count - 1, 0)); }
    // An index that names no channel leaves the choice.
    void Select(int index, int count) {
        if (index >= 0 && index < count) current_ = index;
    }
    void Step(int by, int count) {
        if (count > 0) current_ = std::clamp(Shown(count) + by, 0, count - 1);
    }

    bool Copying() const { return copying_; }
    // Lists the channels a copy may go to, none checked.
    void StartCopy(std::vector<int> candidates) {
        candidates_ = std::move(candidates);
        checks_.assign(candidates_.size(), false);
        copying_ = true;
    }
    void CheckAll(bool checked) {
        if (copying_) std::fill(checks_.begin(), checks_.end(), checked);
    }
    void Check(int item, bool checked) {
        if (copying_ && item >= 0 && item < static_cast<int>(checks_.size()))
            checks_[static_cast<std::size_t>(item)] = checked;
    }
    // Ends a copy: the channels checked other than the one shown when it is
    // applied, none when it is cancelled (or none was started).
    std::vector<int> FinishCopy(bool apply, int shown) {
        std::vector<int> targets;
        if (!std::exchange(copying_, false) || !apply) return targets;
        for (std::size_t i = 0; i < candidates_.size(); ++i)
            if (checks_[i] && candidates_[i] != shown) targets.push_back(candidates_[i]);
        return targets;
    }

    // The selector's items and choice, and the copy list's items and checks
    // while a copy is being chosen; `name` gives a channel's text in each.
    template <class SelectorName, class ListName>
    void Show(PageView& view, int selector, int list, int count, const SelectorName& selectorName,
              const ListName& listName) const {
        ControlView& channels = view[selector];
        for (int c = 0; c < count; ++c) channels.items.push_back(selectorName(c));
        channels.selection = count > 0 ? Shown(count) : -1;
        if (!copying_) return;
        ControlView& copies = view[list];
        for (int c : candidates_) copies.items.push_back(listName(c));
        copies.checks = checks_;
    }

private:
    int current_ = 0;
    bool copying_ = false;
    std::vector<int> candidates_;
    std::vector<bool> checks_;
};

// What the fragment's rows do, for a page's table.
template <class Page>
Outcome SelectChannel(Page& page, int index) {
    page.Steps().Select(index, page.ChannelCount());
    return {};
}

template <class Page, int By>
Outcome StepChannel(Page& page) {
    page.Steps().Step(By, page.ChannelCount());
    return {};
}

template <class Page>
Outcome StartCopy(Page& page) {
    page.Steps().StartCopy(page.CopyCandidates());
    return {};
}

template <class Page, bool Checked>
Outcome CheckAllCopies(Page& page) {
    page.Steps().CheckAll(Checked);
    return {};
}

template <class Page, bool Apply>
Outcome FinishCopy(Page& page) {
    page.CopyTo(page.Steps().FinishCopy(Apply, page.Steps().Shown(page.ChannelCount())));
    return {};
}

}  // namespace cfg

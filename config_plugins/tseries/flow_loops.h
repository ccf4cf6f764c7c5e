#pragma once
// The flow-compensation loops as the flow pages of the T-series families show
// them, written once: one loop record at a time, chosen in the loop selector
// ("LOOP01" ..); the loop's flow channel chosen from "None" and the input
// channels; a loop without a flow channel keeps its settings but takes
// nothing else; the fills and the over scale chosen as percentages. A family's
// flow page is its rows over LoopPage.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "block_page.h"
#include "page_controls.h"

namespace tseries {

// The percentages first .. last as list items in a printf format of one int
// ("%d %%"), each storing the percent itself or, from `stored`, its distance
// from `first`.
enum class PercentStored { kPercent, kAboveFirst };
cfg::Options PercentOptions(int first, int last, const char* format, PercentStored stored = PercentStored::kPercent);

// "LOOP01" .. for every loop.
std::vector<std::string> LoopNames(const Device& device, int loops);

// "None", then the flow channels the layout offers (channel n stored as n).
cfg::Options FlowChannelOptions(const Device& device);

template <class Page>
class LoopPage : public BlockPage<Page> {
public:
    LoopPage(std::vector<cfg::Control<Page>> rows, std::vector<cfg::Control<Page>> more, Device& device, int selector)
        : BlockPage<Page>(std::move(rows), std::move(more), device), selector_(selector) {}

    const FlowLayout& Flow() const { return this->Layout().flow; }
    int Loop() const { return loop_; }
    // An index that names no loop leaves the choice.
    cfg::Outcome SelectLoop(int index) {
        if (index >= 0 && index < Flow().loops.count) loop_ = index;
        return {};
    }
    // The loop shown, as it stands in the image.
    std::span<uint8_t> LoopRecord() const { return this->Record(0); }
    uint8_t LoopByte(std::size_t offset) const { return LoopRecord()[offset]; }
    bool HasFlowChannel() const { return LoopByte(Flow().channelAt) != 0; }

    cfg::PageView View() const override {
        cfg::PageView view = BlockPage<Page>::View();
        cfg::ControlView& selector = view[selector_];
        selector.items = LoopNames(this->device(), Flow().loops.count);
        selector.selection = loop_;
        return view;
    }

protected:
    std::pair<std::size_t, std::size_t> Place(int) const override {
        return {Flow().loops.Of(loop_), Flow().loops.bytes};
    }

private:
    int selector_;
    int loop_ = 0;
};

// Every control of a loop but the loop's selector and flow channel takes input
// only while the loop has a flow channel.
template <class Page>
bool LoopActive(const Page& p) {
    return p.HasFlowChannel();
}

template <class Page>
cfg::Control<Page> LoopSelector(int id, int label, int row = 0, int column = 0) {
    return {.id = id,
            .kind = cfg::ControlKind::Combo,
            .label = label,
            .row = row,
            .column = column,
            .select = [](Page& p, int index) { return p.SelectLoop(index); },
            .choosesPlaceOf = 0};
}

template <class Page>
cfg::Control<Page> FlowChannelBox(int id, int label, const FlowLayout& flow, int row, int column) {
    return {.id = id,
            .kind = cfg::ControlKind::Combo,
            .label = label,
            .row = row,
            .column = column,
            .field = SelectionByte(flow.channelAt),
            .options = [](const Page& p) { return FlowChannelOptions(p.device()); }};
}

}  // namespace tseries

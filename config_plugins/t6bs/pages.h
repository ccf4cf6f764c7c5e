#pragma once
// The T6BS pages without widgets: the pages the T-series families share, and
// the flow page, which only the T6BS models have.
#include "shared_pages.h"

namespace t6bs {

inline constexpr int kFlowPage = tseries::kFamilyPage;

// Flow page (template 296): one of the sixteen flow-compensation loops at a
// time; the flow computation is the instrument's.
class FlowPage final : public tseries::BlockPage<FlowPage> {
public:
    explicit FlowPage(tseries::Device& device);
    static std::vector<cfg::Control<FlowPage>> RowsOf();
    int Loop() const { return loop_; }
    cfg::Outcome SelectLoop(int index);
    // A byte of the loop shown.
    uint8_t LoopByte(std::size_t offset) const;

protected:
    std::pair<std::size_t, std::size_t> Place(int) const override;
    void Show(cfg::PageView& view) const override;

private:
    int loop_ = 0;
};

}  // namespace t6bs

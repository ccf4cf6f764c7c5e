#pragma once
// The T6BS pages without widgets: the pages the T-series families share, and
// the flow page, which only the T6BS models have.
#include "flow_loops.h"
#include "shared_pages.h"

namespace t6bs {

inline constexpr int kFlowPage = tseries::kFamilyPage;

// Flow page (template 296): one of the sixteen flow-compensation loops at a
// time; the flow computation is the instrument's.
class FlowPage final : public tseries::LoopPage<FlowPage> {
public:
    explicit FlowPage(tseries::Device& device);
    static std::vector<cfg::Control<FlowPage>> RowsOf(const tseries::PageLayout& layout);

protected:
    void Show(cfg::PageView& view) const override;
};

}  // namespace t6bs

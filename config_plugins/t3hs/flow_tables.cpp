/*
 * Gives one entry for the flow page, sized to one loop's bytes, and one per device block, sized to
 * that block; the block decides the dialog's kind, caption and rows.
 */
#include "flow_tables.h"

#include "flow_page.h"
#include "flow_texts.h"

namespace t3hs {

std::vector<cfg::PageTables> FlowTables(const tseries::PageLayout& layout) {
    using tseries::text::CaptionId;
    std::vector<cfg::PageTables> tables{
        {kFlowPage, CaptionId(kFlowPage), cfg::ControlsOf<FlowPage>(FlowPage::RowsOf(layout)), {kLoopBytes}}};
    for (const DeviceBlock* block : {&kOrificeBlock, &kVortexFrBlock, &kVortexMaBlock}) {
        const int kind = DeviceDialog::KindOf(*block);
        tables.push_back(
            {kind, CaptionId(kind), cfg::ControlsOf<DeviceDialog>(DeviceDialog::RowsOf(*block)), {block->bytes}});
    }
    return tables;
}

}  // namespace t3hs

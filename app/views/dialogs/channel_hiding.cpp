/*
 * Turns channel display states into check-box rows and edited rows back into states. HideRows
 * picks the channels a tab may show and records each one's index. ApplyHideRows finds the channel
 * again by that index and lets StateAfterHiding choose the new state.
 */
#include "views/dialogs/channel_hiding.h"

namespace views::dialogs {
namespace {

bool IsListed(uint8_t state, int tab) {
    if (tab == kDataListTab) return state != kChannelNeverListed && state <= kListOnlyChannelHidden;
    return state == kChannelHidden || state == kChannelShown;
}

}  // namespace

std::vector<HideRow> HideRows(const _tagDevConfig& config, int tab, const ChannelNamer& name) {
    std::vector<HideRow> rows;
    for (int i = 0; i < ChannelCount(config); ++i) {
        const _tagChnlInfo& channel = config.Chnl[i];
        if (!IsListed(channel.State, tab)) continue;
        rows.push_back({.channel = i,
                        .name = name(channel),
                        .checked = channel.State == kChannelShown || channel.State == kListOnlyChannelShown});
    }
    return rows;
}

uint8_t StateAfterHiding(uint8_t old, bool checked) {
    // The old state picks the pair, so a list-only channel stays list-only: unchecking
    // kListOnlyChannelShown gives kListOnlyChannelHidden, not kChannelHidden.
    if (old < kListOnlyChannelShown) return checked ? kChannelShown : kChannelHidden;
    return checked ? kListOnlyChannelShown : kListOnlyChannelHidden;
}

void ApplyHideRows(_tagDevConfig& config, const std::vector<HideRow>& rows) {
    for (const HideRow& row : rows) {
        if (row.channel < 0 || row.channel >= ChannelCount(config)) continue;
        uint8_t& state = config.Chnl[row.channel].State;
        state = StateAfterHiding(state, row.checked);
    }
}

}  // namespace views::dialogs

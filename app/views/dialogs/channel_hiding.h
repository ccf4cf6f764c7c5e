#pragma once
// Which channels the channel-hiding dialog lists and what its check boxes make
// of their display states.
#include <functional>
#include <string>
#include <vector>

#include "analyzer_blocks.h"

namespace views::dialogs {

// The data-list tab; it lists the list-only channels too.
inline constexpr int kDataListTab = 1;

struct HideRow {
    int channel = 0;
    std::string name;
    bool checked = false;
};

using ChannelNamer = std::function<std::string(const _tagChnlInfo&)>;

// One row per listed channel, in channel order.
std::vector<HideRow> HideRows(const _tagDevConfig& config, int tab, const ChannelNamer& name);

// The display state a row's check box gives a channel whose state was `old`.
uint8_t StateAfterHiding(uint8_t old, bool checked);

// Writes the rows' states into the block (OK).
void ApplyHideRows(_tagDevConfig& config, const std::vector<HideRow>& rows);

}  // namespace views::dialogs

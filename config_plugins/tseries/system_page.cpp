// System page (template 5000): alias, language, cold-junction adjustment and
// compensation of the system block (system_rows.h); in some models the
// compensation may take its reference from an input channel.
#include <string>

#include "shared_pages.h"
#include "system_rows.h"
#include "tseries_text_ids.h"

namespace tseries {

namespace cold_junction {
namespace {

using S = SystemLayout;
// These are both the combo index and the byte stored in the block; 0 is Auto.
constexpr int kManual = 1, kFromChannel = 2;
constexpr int16_t kManualAdjustment = 250;  // 25.0 degrees

std::size_t BlockAt(const Device& device) { return device.model().layout->system.block.at; }
uint8_t Mode(const Device& device) { return device.image().U8(BlockAt(device) + S::kModeAt); }

}  // namespace

// Any stored mode other than 2, even an undefined one, leaves the adjustment editable and the
// channel list disabled.
bool AdjustmentTyped(const Device& device) { return Mode(device) != kFromChannel; }
bool ChannelChosen(const Device& device) { return Mode(device) == kFromChannel; }

// The appended entry must land at index 2, because SelectMode stores the index itself as the mode.
cfg::Options Modes(const cfg::TextTable& texts) {
    const auto modes = texts.List(text::ListId(kSystemPage, 5094));
    cfg::Options options;
    options.items.assign(modes.begin(), modes.end());
    options.items.emplace_back(texts.Text(text::LabelId(kSystemPage, 5095)));
    return options;
}

cfg::Options Channels(const Device& device) {
    const CardSlots& cards = device.model().cards;
    int channels = 0;
    // Byte 1 of each slot record is its channel count, so slots holding 8 and 0 give 8 names.
    for (int slot = 0; slot < cards.count; ++slot)
        channels += device.image().U8(cards.at + cards.bytes * static_cast<std::size_t>(slot) + 1);
    const std::string prefix(device.Texts().Text(text::LabelId(kSystemPage, 5095)));
    cfg::Options options;
    // Names count from 1 but the list index from 0: "Chnl6" is index 5.
    for (int n = 1; n <= channels; ++n) options.items.push_back(prefix + std::to_string(n));
    return options;
}

cfg::Outcome SelectMode(Device& device, int index) {
    if (index < 0 || index > kFromChannel) return {};
    const std::size_t at = BlockAt(device);
    device.image().SetU8(at + S::kModeAt, static_cast<uint8_t>(index));
    // Choosing Manual again discards a typed adjustment: 123 becomes 250.
    if (index != kFromChannel) device.image().Set<int16_t>(at + S::kAdjustAt, index == kManual ? kManualAdjustment : 0);
    return {};
}

}  // namespace cold_junction

// With two modes the rows get no select hook, so SelectMode never runs and the adjustment stays.
std::vector<SystemPage::Row> SystemPage::RowsOf(const PageLayout& layout) {
    return SystemRows<SystemPage>(layout.system.channelMode ? Compensation::kFromChannel : Compensation::kTwoModes);
}

SystemPage::SystemPage(Device& device, std::vector<Row> more)
    : BlockPage(RowsOf(*device.model().layout), std::move(more), device) {}

// The record number is ignored, as the page has one block: its image offset and its length.
std::pair<std::size_t, std::size_t> SystemPage::Place(int) const {
    return {Layout().system.block.at, Layout().system.block.bytes};
}

}  // namespace tseries

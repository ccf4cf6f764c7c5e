// System page (template 5000): alias, language, cold-junction adjustment and
// compensation of the system block; in some models the compensation may take
// its reference from an input channel.
#include <string>

#include "shared_pages.h"
#include "tseries_text_ids.h"

namespace tseries {
namespace {

using cfg::ControlKind;
using cfg::Show;
using cfg::Stored;
using Row = SystemPage::Row;
using text::LabelId;
using text::ListId;

constexpr int P = kSystemPage;

const Row kRows[] = {
    // The alias is cut at a whole code page 936 character, never half of one.
    {.id = 5093,
     .kind = ControlKind::Edit,
     .label = LabelId(P, 5093),
     .field = {.show = Show::Text, .type = Stored::Text, .offset = 0, .bytes = 16, .encoding = cfg::TextEncoding::Gbk}},
    {.id = 5002,
     .kind = ControlKind::Combo,
     .label = LabelId(P, 5002),
     .row = 1,
     .field = {.show = Show::Option, .type = Stored::U8, .offset = 18, .optionsId = ListId(P, 5002)}},
    {.id = 5001,
     .kind = ControlKind::NumEdit,
     .label = LabelId(P, 5001),
     .row = 2,
     .field = {.show = Show::Number, .type = Stored::S16, .offset = 16, .decimals = 1}},
    {.id = 5094,
     .kind = ControlKind::Combo,
     .label = LabelId(P, 5094),
     .row = 3,
     .field = {.show = Show::Option, .type = Stored::U8, .offset = 19, .optionsId = ListId(P, 5094)}},
};

// The channel mode: the reference temperature from an input channel (byte
// 20), chosen among every channel of the card slots whatever the cards.
constexpr std::size_t kAdjustAt = 16, kModeAt = 19, kChannelAt = 20;
constexpr int kManual = 1, kFromChannel = 2;
constexpr int16_t kManualAdjust = 250;  // 25.0 degrees

uint8_t Mode(const SystemPage& p) { return p.image().U8(p.Layout().system.block.at + kModeAt); }
bool AdjustEditable(const SystemPage& p) { return Mode(p) != kFromChannel; }
bool FromChannel(const SystemPage& p) { return Mode(p) == kFromChannel; }

cfg::Options SlotChannels(const SystemPage& p) {
    const CardSlots& cards = p.device().model().cards;
    int channels = 0;
    for (int slot = 0; slot < cards.count; ++slot)
        channels += p.image().U8(cards.at + cards.bytes * static_cast<std::size_t>(slot) + 1);
    const std::string prefix(p.Texts().Text(LabelId(P, 5095)));
    cfg::Options options;
    for (int n = 1; n <= channels; ++n) options.items.push_back(prefix + std::to_string(n));
    return options;
}

// Auto and Manual, then the channel mode under the channels' name.
cfg::Options Modes(const SystemPage& p) {
    const auto modes = p.Texts().List(ListId(P, 5094));
    cfg::Options options;
    options.items.assign(modes.begin(), modes.end());
    options.items.emplace_back(p.Texts().Text(LabelId(P, 5095)));
    return options;
}

// Manual starts from 25.0 degrees, Auto from none; the channel mode keeps the adjustment.
cfg::Outcome SelectMode(SystemPage& p, int index) {
    if (index < 0 || index > kFromChannel) return {};
    const std::size_t at = p.Layout().system.block.at;
    p.image().SetU8(at + kModeAt, static_cast<uint8_t>(index));
    if (index != kFromChannel) p.image().Set<int16_t>(at + kAdjustAt, index == kManual ? kManualAdjust : 0);
    return {};
}

std::vector<Row> ChannelModeRows() {
    std::vector<Row> rows(std::begin(kRows), std::end(kRows));
    rows[2].enabled = AdjustEditable;
    rows[3].label = LabelId(P, 1);
    rows[3].options = Modes;
    rows[3].select = SelectMode;
    rows.push_back({.id = 5095,
                    .kind = ControlKind::Combo,
                    .row = 3,
                    .column = 2,
                    .field = {.show = Show::Option, .type = Stored::U8, .offset = kChannelAt},
                    .enabled = FromChannel,
                    .options = SlotChannels});
    return rows;
}

}  // namespace

std::vector<Row> SystemPage::RowsOf(const PageLayout& layout) {
    if (layout.system.channelMode) return ChannelModeRows();
    return {std::begin(kRows), std::end(kRows)};
}

SystemPage::SystemPage(Device& device, std::vector<Row> more)
    : BlockPage(RowsOf(*device.model().layout), std::move(more), device) {}

std::pair<std::size_t, std::size_t> SystemPage::Place(int) const {
    return {Layout().system.block.at, Layout().system.block.bytes};
}

}  // namespace tseries

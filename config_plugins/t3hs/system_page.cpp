// System page of the T3HS and T9HS models: the system block and, beside it,
// the record block. Manual compensation starts at 25.0 degrees, automatic at 0.
#include <string>

#include "page_controls.h"
#include "pages.h"
#include "text_ids.h"
#include "tseries_text_ids.h"

namespace t3hs {
namespace {

using cfg::ControlKind;
using cfg::Show;
using cfg::Stored;
using tseries::kAbsent;
using tseries::SelectionByte;
using tseries::text::LabelId;
using tseries::text::ListId;
using Row = SystemPage::Row;

constexpr int P = tseries::kSystemPage, R = tseries::kRecordPage;
constexpr std::size_t kAdjustmentAt = 16, kModeAt = 19;
constexpr uint8_t kManual = 1, kFromChannel = 2;
constexpr int16_t kManualAdjustment = 250;

bool AdjustmentTyped(const SystemPage& p) { return p.Mode() != kFromChannel; }
bool ChannelChosen(const SystemPage& p) { return p.Mode() == kFromChannel; }

constexpr cfg::Field RecordByte(std::size_t offset, int optionsId = 0, Show show = Show::Option) {
    return SelectionByte(offset, optionsId, show, SystemPage::kRecordRecord);
}

// "Chnl1" .. for the channels of both card slots, whatever cards they hold.
cfg::Options CompensationChannels(const SystemPage& p) {
    const tseries::CardSlots& cards = p.device().model().cards;
    int channels = 0;
    for (int slot = 0; slot < cards.count; ++slot)
        channels += p.image().U8(cards.at + cards.bytes * static_cast<std::size_t>(slot) + 1);
    const std::string prefix(p.Texts().Text(text::kCompensationChannel));
    cfg::Options options;
    for (int n = 1; n <= channels; ++n) options.items.push_back(prefix + std::to_string(n));
    return options;
}

// The intervals by their index.
cfg::Options Intervals(const SystemPage& p) {
    cfg::Options options = tseries::RecordIntervals(p.Texts());
    options.values.clear();
    return options;
}

}  // namespace

std::vector<Row> SystemPage::RowsOf(const tseries::PageLayout& layout) {
    std::vector<Row> rows{
        // The alias is cut at a whole code page 936 character, never half of one.
        {.id = 5093,
         .kind = ControlKind::Edit,
         .label = LabelId(P, 5093),
         .field =
             {.show = Show::Text, .type = Stored::Text, .offset = 0, .bytes = 16, .encoding = cfg::TextEncoding::Gbk}},
        {.id = 5002,
         .kind = ControlKind::Combo,
         .label = LabelId(P, 5002),
         .row = 1,
         .field = SelectionByte(18, ListId(P, 5002))},
        {.id = 5001,
         .kind = ControlKind::NumEdit,
         .label = LabelId(P, 5001),
         .row = 2,
         .field = {.show = Show::Number, .type = Stored::S16, .offset = kAdjustmentAt, .decimals = 1},
         .enabled = AdjustmentTyped},
    };
    if (layout.system.compensationChannelAt != kAbsent) {
        rows.push_back({.id = 5094,
                        .kind = ControlKind::Combo,
                        .label = text::kCompensationLabel,
                        .row = 3,
                        .field = SelectionByte(kModeAt, text::kCompensationModes),
                        .select = [](SystemPage& p, int index) { return p.SelectMode(index); }});
        rows.push_back({.id = 5095,
                        .kind = ControlKind::Combo,
                        .row = 3,
                        .column = 2,
                        .field = SelectionByte(layout.system.compensationChannelAt),
                        .enabled = ChannelChosen,
                        .options = CompensationChannels});
    }
    rows.push_back({.id = 5154,
                    .kind = ControlKind::Combo,
                    .label = LabelId(R, 5154),
                    .row = 4,
                    .field = RecordByte(0),
                    .options = Intervals});
    rows.push_back({.id = 5153,
                    .kind = ControlKind::Combo,
                    .label = LabelId(R, 5153),
                    .row = 5,
                    .field = RecordByte(1, ListId(R, 5153))});
    rows.push_back({.id = 5155,
                    .kind = ControlKind::Check,
                    .text = LabelId(R, 5155),
                    .row = 6,
                    .field = RecordByte(2, 0, Show::Check)});
    if (layout.record.backupHourAt != kAbsent) {
        rows.push_back({.id = 5122,
                        .kind = ControlKind::Combo,
                        .label = LabelId(R, 5122),
                        .row = 7,
                        .field = RecordByte(layout.record.backupHourAt),
                        .options = [](const SystemPage&) { return tseries::TwoDigits(24); }});
        rows.push_back({.id = 5124,
                        .kind = ControlKind::Combo,
                        .label = LabelId(R, 5124),
                        .row = 7,
                        .column = 2,
                        .field = RecordByte(layout.record.backupHourAt + 1),
                        .options = [](const SystemPage&) { return tseries::TwoDigits(60); }});
    }
    return rows;
}

SystemPage::SystemPage(tseries::Device& device) : BlockPage(RowsOf(*device.model().layout), {}, device) {}

std::pair<std::size_t, std::size_t> SystemPage::Place(int record) const {
    const tseries::Block& block = record == kRecordRecord ? Layout().record.block : Layout().system.block;
    return {block.at, block.bytes};
}

uint8_t SystemPage::Mode() const {
    return Layout().system.compensationChannelAt == kAbsent ? 0 : Record(kSystemRecord)[kModeAt];
}

cfg::Outcome SystemPage::SelectMode(int index) {
    if (index < 0 || index > kFromChannel) return {};
    EditRecord(kSystemRecord, [&] {
        Record(kSystemRecord)[kModeAt] = static_cast<uint8_t>(index);
        if (index != kFromChannel)
            image().Set<int16_t>(Layout().system.block.at + kAdjustmentAt, index == kManual ? kManualAdjustment : 0);
    });
    return {};
}

}  // namespace t3hs

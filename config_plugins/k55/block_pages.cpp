// The K55 system, display and output pages: small blocks edited field by
// field.
#include "page_controls.h"
#include "pages.h"
#include "text_ids.h"

namespace k55 {
namespace {

using cfg::ControlKind;
using cfg::Show;
using cfg::Stored;
using namespace text;
using tseries::SelectionByte;

// 5 s .. 60 s, each storing its seconds.
cfg::Options GroupCycles(const DisplayPage& p) {
    const std::string seconds(p.Texts().Text(tseries::text::kSeconds));
    cfg::Options options;
    for (int cycle = 5; cycle <= 60; ++cycle) {
        options.items.push_back(std::to_string(cycle) + seconds);
        options.values.push_back(cycle);
    }
    return options;
}

// System block.
constexpr int S = tseries::kSystemPage;

}  // namespace

std::vector<SystemPage::Row> SystemPage::RowsOf(const PageLayout& layout) {
    const K55Form& f = FormOf(layout);
    return {
        {.id = f.Id(5093, 5100),
         .kind = ControlKind::Edit,
         .label = LabelId(S, 5093),
         .field =
             {.show = Show::Text, .type = Stored::Text, .offset = 2, .bytes = 32, .encoding = cfg::TextEncoding::Gbk}},
        {.id = 5002,
         .kind = ControlKind::Combo,
         .label = LabelId(S, 5002),
         .row = 1,
         .field = SelectionByte(40, ListId(S, 5002))},
        {.id = f.Id(5094, 5103),
         .kind = ControlKind::Combo,
         .label = LabelId(S, 5094),
         .row = 2,
         .field = SelectionByte(41, ListId(S, 5094))},
        {.id = 5001,
         .kind = ControlKind::NumEdit,
         .row = 2,
         .column = 2,
         .field = {.show = Show::Number, .type = Stored::S16, .offset = 42, .decimals = 1}},
        {.id = f.Id(5154, 5175),
         .kind = ControlKind::Combo,
         .label = LabelId(S, 5154),
         .row = 3,
         .field = {.show = Show::Option, .type = Stored::U16, .offset = 44},
         .options = [](const SystemPage& p) { return tseries::RecordIntervals(p.Texts(), "%d%s"); }},
    };
}

SystemPage::SystemPage(tseries::Device& device) : BlockPage(RowsOf(*device.model().layout), {}, device) {}

std::pair<std::size_t, std::size_t> SystemPage::Place(int) const {
    return {Layout().system.block.at, Layout().system.block.bytes};
}

// Display block.
namespace {
constexpr int D = tseries::kDisplayPage;
// In the block (image offset 56): first view 59, bar direction 60, curve
// direction 61, group cycle 68, the curve scale 62 or one per channel from 70.
constexpr std::size_t kFirstView = 3, kBarDirection = 4, kCurveDirection = 5, kScaleAt = 6, kGroupCycle = 12,
                      kScalesAt = 14;
constexpr int kScaleChannels = 4;
}  // namespace

std::vector<DisplayPage::Row> DisplayPage::RowsOf(const PageLayout& layout) {
    const K55Form& f = FormOf(layout);
    std::vector<Row> rows{
        {.id = f.Id(5092, 5098),
         .kind = ControlKind::Combo,
         .label = LabelId(D, 5092),
         .field = SelectionByte(kFirstView, ListId(D, 5092))},
        {.id = f.Id(5093, 5102),
         .kind = ControlKind::Combo,
         .label = LabelId(D, 5093),
         .row = 1,
         .field = SelectionByte(kBarDirection, ListId(D, 5091))},
        {.id = f.Id(5091, 5096),
         .kind = ControlKind::Combo,
         .label = LabelId(D, 5091),
         .row = 2,
         .field = SelectionByte(kCurveDirection, ListId(D, 5091))},
        {.id = f.Id(5094, 5105),
         .kind = ControlKind::Combo,
         .label = LabelId(D, 5094),
         .row = 3,
         .field = {.show = Show::Option, .type = Stored::U16, .offset = kGroupCycle},
         .options = GroupCycles},
    };
    if (f.scalePerChannel) {
        rows.push_back({.id = 5032,
                        .kind = ControlKind::Combo,
                        .label = LabelId(D, 5032),
                        .row = 4,
                        .select = [](DisplayPage& p, int index) { return p.SelectScaleChannel(index); },
                        .choosesPlaceOf = kScaleRecord});
        rows.push_back({.id = f.Id(5033, 5035),
                        .kind = ControlKind::Combo,
                        .label = LabelId(D, 5033),
                        .row = 5,
                        .field = SelectionByte(0, ListId(D, 5033), Show::Option, kScaleRecord)});
    } else {
        rows.push_back({.id = 5033,
                        .kind = ControlKind::Combo,
                        .label = LabelId(D, 5033),
                        .row = 4,
                        .field = SelectionByte(kScaleAt, ListId(D, 5033))});
    }
    return rows;
}

DisplayPage::DisplayPage(tseries::Device& device) : BlockPage(RowsOf(*device.model().layout), {}, device) {}

int DisplayPage::ScaleChannels() const {
    return std::clamp(AnalogInputs(device().model(), image()), 0, kScaleChannels);
}

cfg::Outcome DisplayPage::SelectScaleChannel(int index) {
    if (index >= 0 && index < ScaleChannels()) scaleChannel_ = index;
    return {};
}

std::pair<std::size_t, std::size_t> DisplayPage::Place(int record) const {
    const tseries::Block& block = Layout().display.block;
    if (record == kScaleRecord) {
        const int channel = std::clamp(scaleChannel_, 0, kScaleChannels - 1);
        return {block.at + kScalesAt + static_cast<std::size_t>(channel), 1};
    }
    return {block.at, block.bytes};
}

void DisplayPage::Show(cfg::PageView& view) const {
    if (!FormOf(Layout()).scalePerChannel) return;
    cfg::ControlView& chooser = view[5032];
    const std::string prefix(Texts().Text(tseries::text::kChannel));
    for (int n = 1; n <= ScaleChannels(); ++n) chooser.items.push_back(prefix + std::to_string(n));
    chooser.selection = ScaleChannels() > 0 ? std::min(scaleChannel_, ScaleChannels() - 1) : -1;
}

// Output block: the source channel and the adjustment k·x+b in hundredths.
namespace {
constexpr int O = tseries::kOutputPage;
bool Source(const OutputPage& p) { return p.HasSource(); }
}  // namespace

std::vector<OutputPage::Row> OutputPage::RowsOf(const PageLayout& layout) {
    const K55Form& f = FormOf(layout);
    return {
        {.id = f.Id(5149, 5172),
         .kind = ControlKind::Combo,
         .label = LabelId(O, 5149),
         .field = SelectionByte(2),
         .options = [](const OutputPage& p) { return tseries::ChannelOptions(p.device(), false, "OFF"); }},
        {.id = f.Id(5150, 5173),
         .kind = ControlKind::NumEdit,
         .label = LabelId(O, 5049),
         .row = 1,
         .field = tseries::OutputAdjust(4),
         .enabled = Source},
        {.id = f.Id(5151, 5174),
         .kind = ControlKind::NumEdit,
         .label = LabelId(O, 5050),
         .row = 1,
         .column = 2,
         .field = tseries::OutputAdjust(6),
         .enabled = Source},
        {.id = 0, .kind = ControlKind::Label, .text = LabelId(O, 1), .row = 2, .column = 1},
    };
}

OutputPage::OutputPage(tseries::Device& device) : BlockPage(RowsOf(*device.model().layout), {}, device) {}

std::pair<std::size_t, std::size_t> OutputPage::Place(int) const {
    return {Layout().output.records.at, Layout().output.records.bytes};
}

bool OutputPage::HasSource() const { return image().U8(Layout().output.records.at + 2) != 0; }

}  // namespace k55

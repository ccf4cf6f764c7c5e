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
    // Items and values are pushed in pairs, so the position in the list is not what is stored:
    // index 0 stores 5 and index 55 stores 60.
    for (int cycle = 5; cycle <= 60; ++cycle) {
        options.items.push_back(std::to_string(cycle) + seconds);
        options.values.push_back(cycle);
    }
    return options;
}

// System block.
constexpr int S = tseries::kSystemPage;

}  // namespace

// The offsets count from the start of the system block, which Place returns, and are the same ones
// InitDefault fills. The number 5001 has no label of its own and sits in row 2 beside its combo;
// it is a signed value in tenths, so -15 stands for -1.5.
std::vector<SystemPage::Row> SystemPage::RowsOf(const PageLayout& layout) {
    const K55Form& f = FormOf(layout);
    return {
        {.id = f.Id(5093, 5100),
         .kind = ControlKind::Edit,
         .label = LabelId(S, 5093),
         .field =
             {.show = Show::Text, .type = Stored::Text, .offset = 2, .bytes = 32, .encoding = cfg::TextEncoding::Gbk}},
        Combo<SystemPage>(5002, LabelId(S, 5002), 1, 0, SelectionByte(40, ListId(S, 5002))),
        Combo<SystemPage>(f.Id(5094, 5103), LabelId(S, 5094), 2, 0, SelectionByte(41, ListId(S, 5094))),
        Number<SystemPage>(5001, 0, 2, 2, {.show = Show::Number, .type = Stored::S16, .offset = 42, .decimals = 1}),
        Combo<SystemPage>(f.Id(5154, 5175), LabelId(S, 5154), 3, 0,
                          {.show = Show::Option, .type = Stored::U16, .offset = 44},
                          [](const SystemPage& p) { return tseries::RecordIntervals(p.Texts(), "%d%s"); }),
    };
}

SystemPage::SystemPage(tseries::Device& device) : BlockPage(RowsOf(*device.model().layout), {}, device) {}

// All rows of this page share the one block, so the record number plays no part.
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
// Bounds the per-channel scale bytes: with kScalesAt they take block offsets 14 to 17, image
// offsets 70 to 73.
constexpr int kScaleChannels = 4;
}  // namespace

// Both direction combos read their choices from list 5091, while each has its own label and byte;
// a change to that list shows in both.
std::vector<DisplayPage::Row> DisplayPage::RowsOf(const PageLayout& layout) {
    const K55Form& f = FormOf(layout);
    std::vector<Row> rows{
        Combo<DisplayPage>(f.Id(5092, 5098), LabelId(D, 5092), 0, 0, SelectionByte(kFirstView, ListId(D, 5092))),
        Combo<DisplayPage>(f.Id(5093, 5102), LabelId(D, 5093), 1, 0, SelectionByte(kBarDirection, ListId(D, 5091))),
        Combo<DisplayPage>(f.Id(5091, 5096), LabelId(D, 5091), 2, 0, SelectionByte(kCurveDirection, ListId(D, 5091))),
        Combo<DisplayPage>(f.Id(5094, 5105), LabelId(D, 5094), 3, 0,
                           {.show = Show::Option, .type = Stored::U16, .offset = kGroupCycle}, GroupCycles),
    };
    // A form with a scale per channel gets a chooser in row 4 and the scale below it. Other forms
    // have a single scale byte inside the block, in row 4. The chooser stores nothing in the
    // image: it only moves the place of kScaleRecord.
    if (f.scalePerChannel) {
        rows.push_back({.id = 5032,
                        .kind = ControlKind::Combo,
                        .label = LabelId(D, 5032),
                        .row = 4,
                        .select = [](DisplayPage& p, int index) { return p.SelectScaleChannel(index); },
                        .choosesPlaceOf = kScaleRecord});
        // The offset is 0 because Place already points kScaleRecord at the chosen channel's byte.
        rows.push_back(Combo<DisplayPage>(f.Id(5033, 5035), LabelId(D, 5033), 5, 0,
                                          SelectionByte(0, ListId(D, 5033), Show::Option, kScaleRecord)));
    } else {
        rows.push_back(Combo<DisplayPage>(5033, LabelId(D, 5033), 4, 0, SelectionByte(kScaleAt, ListId(D, 5033))));
    }
    return rows;
}

DisplayPage::DisplayPage(tseries::Device& device) : BlockPage(RowsOf(*device.model().layout), {}, device) {}

// The count comes from the model and the image, so it is held to 0..4, the number of scale bytes
// there are.
int DisplayPage::ScaleChannels() const {
    return std::clamp(AnalogInputs(device().model(), image()), 0, kScaleChannels);
}

// An index outside the present analog channels leaves the choice as it was, without a message.
cfg::Outcome DisplayPage::SelectScaleChannel(int index) {
    if (index >= 0 && index < ScaleChannels()) scaleChannel_ = index;
    return {};
}

std::pair<std::size_t, std::size_t> DisplayPage::Place(int record) const {
    const tseries::Block& block = Layout().display.block;
    if (record == kScaleRecord) {
        // The clamp keeps the byte within the four scales even when there is no analog input.
        // Channel 2 gives block offset 14 + 2 = 16.
        const int channel = std::clamp(scaleChannel_, 0, kScaleChannels - 1);
        return {block.at + kScalesAt + static_cast<std::size_t>(channel), 1};
    }
    return {block.at, block.bytes};
}

void DisplayPage::Show(cfg::PageView& view) const {
    // Other forms have no control 5032 to fill.
    if (!FormOf(Layout()).scalePerChannel) return;
    cfg::ControlView& chooser = view[5032];  // the analog channels, "Channel1" ..
    chooser.items = tseries::ChannelNames(device(), false);
    // Without analog channels there is nothing to choose, and -1 stands for no selection.
    chooser.selection = ScaleChannels() > 0 ? std::min(scaleChannel_, ScaleChannels() - 1) : -1;
}

// Output block: the source channel and the adjustment k·x+b in hundredths.
namespace {
constexpr int O = tseries::kOutputPage;
// Lets the rows for k and b be enabled through a plain function that asks the page.
bool Source(const OutputPage& p) { return p.HasSource(); }
}  // namespace

// The source channel is the byte at offset 2, and the two adjustment values start at 4 and 6. In
// hundredths, a stored 150 reads as 1.50. Both values can be edited only while a source is set.
std::vector<OutputPage::Row> OutputPage::RowsOf(const PageLayout& layout) {
    const K55Form& f = FormOf(layout);
    return {
        Combo<OutputPage>(f.Id(5149, 5172), LabelId(O, 5149), 0, 0, SelectionByte(2),
                          [](const OutputPage& p) { return tseries::ChannelOptions(p.device(), false, "OFF"); }),
        Number<OutputPage>(f.Id(5150, 5173), LabelId(O, 5049), 1, 0, tseries::OutputAdjust(4), Source),
        Number<OutputPage>(f.Id(5151, 5174), LabelId(O, 5050), 1, 2, tseries::OutputAdjust(6), Source),
        {.id = 0, .kind = ControlKind::Label, .text = LabelId(O, 1), .row = 2, .column = 1},
    };
}

OutputPage::OutputPage(tseries::Device& device) : BlockPage(RowsOf(*device.model().layout), {}, device) {}

// The page edits the first output record only, so it takes the start of the records and no
// channel.
std::pair<std::size_t, std::size_t> OutputPage::Place(int) const {
    return {Layout().output.records.at, Layout().output.records.bytes};
}

// Reads the same byte the source combo stores, here by its position in the image; the offset 2
// must stay equal in both places. Zero means no source.
bool OutputPage::HasSource() const { return image().U8(Layout().output.records.at + 2) != 0; }

}  // namespace k55

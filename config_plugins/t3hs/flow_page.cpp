// Flow page (template 5020). A loop's multiple and local pressure are
// ScaledValues that keep the fraction digits typed. Paste takes only what
// Copy took; a change of medium that rewrites the device's settings asks
// first.
#include "flow_page.h"

#include <algorithm>
#include <vector>

#include "flow_texts.h"
#include "page_controls.h"

namespace t3hs {
namespace {

using cfg::ControlKind;
using cfg::Show;
using cfg::Stored;
using text::LabelId;
using text::ListId;
using tseries::LoopActive;
using tseries::PercentOptions;
using tseries::SelectionByte;
using Row = FlowPage::Row;

constexpr int P = kFlowPage;
constexpr bool (*Active)(const FlowPage&) = LoopActive<FlowPage>;

cfg::Options LittleFills(const FlowPage&) { return PercentOptions(0, 30, "%d%%"); }
cfg::Options ShutFills(const FlowPage&) { return PercentOptions(0, 200, "%d%%"); }
// Both forms offer 100 % to 200 % and differ in the byte stored: 120 % is kept as 120 in the
// percent form and as 20, the distance from 100, in the other.
cfg::Options OverScales(const FlowPage& p) {
    return PercentOptions(
        100, 200, "%d%%",
        p.Flow().overScaleAsPercent ? tseries::PercentStored::kPercent : tseries::PercentStored::kAboveFirst);
}

// Without an options callback the items come from the field's own list, as for device and medium.
Row Combo(int id, int label, int row, int column, cfg::Field field,
          cfg::Options (*options)(const FlowPage&) = nullptr) {
    return {.id = id,
            .kind = ControlKind::Combo,
            .label = label,
            .row = row,
            .column = column,
            .field = field,
            .enabled = Active,
            .options = options};
}

Row Value(int id, int row, int column, cfg::Field field) {
    return {.id = id,
            .kind = ControlKind::NumEdit,
            .label = LabelId(P, id),
            .row = row,
            .column = column,
            .field = field,
            .enabled = Active};
}

Row Button(int id, int row, int column, cfg::Outcome (*press)(FlowPage&), bool (*enabled)(const FlowPage&) = nullptr) {
    return {.id = id,
            .kind = ControlKind::Button,
            .text = LabelId(P, id),
            .row = row,
            .column = column,
            .enabled = enabled,
            .press = press};
}

cfg::Field LoopValue(std::size_t at, const tseries::PageLayout& layout) {
    return {.show = Show::Number,
            .type = Stored::Scaled,
            .offset = at,
            .typed = layout.flow.uncappedDecimals ? cfg::TypedDecimals::kTypedUncapped
                                                  : cfg::TypedDecimals::kFractionUpToFour};
}

}  // namespace

// Columns: a label and its control, twice, then a unit.
std::vector<Row> FlowPage::RowsOf(const tseries::PageLayout& layout) {
    // Device and medium have select handlers of their own because a new choice also rewrites the
    // device block, which storing the byte alone would not do.
    Row device = Combo(5033, LabelId(P, 5033), 2, 0, SelectionByte(flow::kDevice, ListId(P, 5033)));
    device.select = [](FlowPage& p, int index) { return p.SelectDevice(index); };
    Row medium = Combo(5034, LabelId(P, 5034), 2, 2, SelectionByte(flow::kMedium, ListId(P, 5034)));
    medium.select = [](FlowPage& p, int index) { return p.SelectMedium(index); };
    return {
        tseries::LoopSelector<FlowPage>(5109, LabelId(P, 5109)),
        Button(5055, 0, 2, [](FlowPage& p) { return p.Step(-1); }),
        Button(5054, 0, 3, [](FlowPage& p) { return p.Step(1); }),
        tseries::FlowChannelBox<FlowPage>(5032, LabelId(P, 5032), layout.flow, 1, 0),
        Button(5057, 1, 2, [](FlowPage& p) { return p.Copy(); }),
        Button(
            5058, 1, 3, [](FlowPage& p) { return p.Paste(); }, [](const FlowPage& p) { return p.Copied(); }),
        device,
        medium,
        Button(
            5112, 3, 1, [](FlowPage& p) { return p.Setting(); }, Active),
        Value(5110, 4, 0, LoopValue(flow::kMultiple, layout)),
        Value(5111, 4, 2, LoopValue(flow::kLocalPressure, layout)),
        {.id = 0, .kind = ControlKind::Label, .text = LabelId(P, 1), .row = 4, .column = 4},
        Combo(5035, LabelId(P, 5035), 5, 0, SelectionByte(flow::kLittleFill1), LittleFills),
        Combo(5036, 0, 5, 2, SelectionByte(flow::kLittleFill2), LittleFills),
        Combo(5037, LabelId(P, 5037), 6, 0, SelectionByte(flow::kOverScale), OverScales),
        Combo(5038, LabelId(P, 5038), 6, 2, SelectionByte(flow::kShutFill), ShutFills),
    };
}

// 5109 is the id of the loop selector in RowsOf; the two must agree.
FlowPage::FlowPage(tseries::Device& device) : LoopPage(RowsOf(*device.model().layout), {}, device, 5109) {}

// The sum may lie outside the loops, such as -1 from the first one, and is handed to SelectLoop as
// it is.
cfg::Outcome FlowPage::Step(int by) { return SelectLoop(Loop() + by); }

// Keeps the bytes themselves, not a view of the record, so later edits or another loop do not
// change what Paste writes. Channel, device and medium are part of the copy.
cfg::Outcome FlowPage::Copy() {
    const std::span<uint8_t> loop = LoopRecord();
    copied_.emplace(loop.begin(), loop.end());
    return {};
}

// Overwrites the whole record of the current loop. Copy filled the buffer from a loop record of
// this same page, so the lengths match.
cfg::Outcome FlowPage::Paste() {
    if (!copied_) return {};
    EditRecord(0, [this] { std::copy(copied_->begin(), copied_->end(), LoopRecord().begin()); });
    return {};
}

cfg::Outcome FlowPage::SelectDevice(int index) { return StoreKind(flow::kDevice, index); }

cfg::Outcome FlowPage::SelectMedium(int index) {
    // Comes before the question, so choosing the medium already set neither asks nor resets
    // anything.
    if (index == LoopByte(flow::kMedium)) return {};
    // Asks only when a known device has settings to lose. A "no" leaves the record as it was; with
    // no question handler set, the change goes ahead unasked.
    if (DeviceBlockOf(LoopByte(flow::kDevice)) != nullptr && question_ &&
        !question_(Texts().Text(text::kMediumQuestion)))
        return {};
    return StoreKind(flow::kMedium, index);
}

// Stores a new device or medium and resets the device block to suit. An index outside the list is
// ignored, and so is the current one, since storing it again would throw away the settings made in
// the dialog.
cfg::Outcome FlowPage::StoreKind(std::size_t at, int index) {
    const auto items = Texts().List(ListId(P, at == flow::kDevice ? 5033 : 5034));
    if (index < 0 || static_cast<std::size_t>(index) >= items.size() || index == LoopByte(at)) return {};
    EditRecord(0, [&] {
        const std::span<uint8_t> loop = LoopRecord();
        // The new byte must be in the record before the defaults are set, as both kinds are read
        // back from it. Choosing the mA vortex for gas, for example, puts flow unit 8 at offset 9.
        loop[at] = static_cast<uint8_t>(index);
        SetDeviceDefaults(loop, loop[flow::kDevice], loop[flow::kMedium]);
    });
    return {};
}

// Where the over scale is stored as the percent itself (100 .. 200), a byte
// below 100 is the older form, the distance from 100 %, and is shown so.
void FlowPage::Show(cfg::PageView& view) const {
    const uint8_t overScale = LoopByte(flow::kOverScale);
    if (!Flow().overScaleAsPercent || overScale >= 100) return;
    // The item that stores 100 + that distance as the percent.
    const std::vector<int> values = OverScales(*this).values;
    // A byte of 20 is looked up as 120. If no item stores that value, the view stays as it was.
    const auto item = std::find(values.begin(), values.end(), 100 + overScale);
    if (item == values.end()) return;
    cfg::ControlView& control = view[5037];
    control.selection = static_cast<int>(item - values.begin());
    // The old byte matches no item by itself, so an out-of-range text set for it must go once the
    // item is found.
    control.outOfRange.clear();
}

cfg::Outcome FlowPage::Setting() {
    const DeviceBlock* block = DeviceBlockOf(LoopByte(flow::kDevice));
    const uint8_t medium = LoopByte(flow::kMedium);
    // The dialog needs a block form and a medium to choose its rows, and a runner to show it; if
    // one is missing the button does nothing.
    if (block == nullptr || medium == kNoMedium || !runner_) return {};
    // The device block starts the loop record, so the whole record is passed and the dialog takes
    // its own part. The medium is passed by value and stays fixed while the dialog is open.
    runner_(std::make_unique<DeviceDialog>(*block, LoopRecord(), medium, tseries::ChannelNames(device(), true), Texts(),
                                           Form()));
    return {};
}

}  // namespace t3hs

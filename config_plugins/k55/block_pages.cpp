// The K55 system, display, output and communication pages: small blocks
// edited field by field.
#include <cstdio>

#include "ip_address.h"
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

// Items shown as a number and a unit text, each storing its number.
template <class Page>
cfg::Options Valued(const Page& p, std::span<const int> values, int perUnit, int unitId, int largeUnitId,
                    const char* format) {
    cfg::Options options;
    for (int v : values) {
        const bool large = largeUnitId != 0 && v >= perUnit;
        char item[32];
        std::snprintf(item, sizeof item, format, large ? v / perUnit : v,
                      std::string(p.Texts().Text(large ? largeUnitId : unitId)).c_str());
        options.items.emplace_back(item);
        options.values.push_back(v);
    }
    return options;
}

template <int First, int Last>
constexpr auto Range() {
    std::array<int, Last - First + 1> values{};
    for (int v = First; v <= Last; ++v) values[v - First] = v;
    return values;
}

constexpr int kRecordIntervals[] = {1, 2, 5, 10, 30, 60, 120, 300, 600, 1800};
constexpr auto kGroupCycles = Range<5, 60>();
constexpr auto kTimeouts = Range<1, 60>();
constexpr int kBaudRates[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600};

// System block.
constexpr int S = tseries::kSystemPage;

}  // namespace

std::vector<SystemPage::Row> SystemPage::RowsOf(const K55Form& f) {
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
         .options =
             [](const SystemPage& p) {
                 return Valued(p, kRecordIntervals, 60, tseries::text::kSeconds, tseries::text::kMinutes, "%d%s");
             }},
    };
}

SystemPage::SystemPage(tseries::Device& device) : Page55(RowsOf(FormOf(device.model())), device) {}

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

std::vector<DisplayPage::Row> DisplayPage::RowsOf(const K55Form& f) {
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
         .options =
             [](const DisplayPage& p) { return Valued(p, kGroupCycles, 0, tseries::text::kSeconds, 0, "%d%s"); }},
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

DisplayPage::DisplayPage(tseries::Device& device) : Page55(RowsOf(FormOf(device.model())), device) {}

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
    if (!form().scalePerChannel) return;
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

std::vector<OutputPage::Row> OutputPage::RowsOf(const K55Form& f) {
    return {
        {.id = f.Id(5149, 5172),
         .kind = ControlKind::Combo,
         .label = LabelId(O, 5149),
         .field = SelectionByte(2),
         .options =
             [](const OutputPage& p) {
                 cfg::Options options;
                 options.items.emplace_back("OFF");
                 for (std::string& name : k55::ChannelNames(p.device(), false))
                     options.items.push_back(std::move(name));
                 return options;
             }},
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

OutputPage::OutputPage(tseries::Device& device) : Page55(RowsOf(FormOf(device.model())), device) {}

std::pair<std::size_t, std::size_t> OutputPage::Place(int) const {
    return {Layout().output.records.at, Layout().output.records.bytes};
}

bool OutputPage::HasSource() const { return image().U8(Layout().output.records.at + 2) != 0; }

// Communication block: two serial ports with their baud rates as indexes and
// the Ethernet settings, or (K55T748) one port whose baud rate is the value.
namespace {
constexpr int C = tseries::kCommPage;
constexpr int kIpAddress = 5116, kSubnetMask = 5119, kGateway = 5121;
constexpr std::size_t kAddressesAt = 20;

std::size_t AddressAt(int id) { return kAddressesAt + (id == kIpAddress ? 0 : id == kSubnetMask ? 4 : 8); }

cfg::Options BaudRates(bool asValue) {
    cfg::Options options;
    for (int i = 0; i < static_cast<int>(std::size(kBaudRates)); ++i) {
        options.items.push_back(std::to_string(kBaudRates[i]));
        options.values.push_back(asValue ? kBaudRates[i] : i);
    }
    return options;
}
cfg::Options BaudValues(const CommPage&) { return BaudRates(true); }
cfg::Options BaudIndexes(const CommPage&) { return BaudRates(false); }
}  // namespace

std::vector<CommPage::Row> CommPage::RowsOf(const K55Form& f) {
    const auto baud = [&f](int id, std::size_t at, int row, int label) {
        return Row{.id = id,
                   .kind = ControlKind::Combo,
                   .label = LabelId(C, label),
                   .row = row,
                   .field = {.show = Show::Option, .type = Stored::U32, .offset = at},
                   .options = f.singlePort ? BaudValues : BaudIndexes};
    };
    const auto parity = [](int id, std::size_t at, int row, int label) {
        return Row{.id = id,
                   .kind = ControlKind::Combo,
                   .label = LabelId(C, label),
                   .row = row,
                   .field = SelectionByte(at, ListId(C, 5111))};
    };
    std::vector<Row> rows{
        {.id = f.Id(5115, 5150),
         .kind = ControlKind::NumEdit,
         .label = LabelId(C, 5115),
         .field = {.show = Show::Number, .type = Stored::U8, .offset = 2, .minimum = 1, .maximum = 247}},
        {.id = f.Id(5108, 5125),
         .kind = ControlKind::Combo,
         .label = LabelId(C, 5108),
         .row = 1,
         .field = SelectionByte(3, ListId(C, 5108))},
        baud(f.Id(5109, 5131), 4, 2, 5109),
        parity(f.Id(5111, 5138), 8, 3, 5111),
    };
    if (f.singlePort) return rows;
    rows.push_back(baud(5113, 12, 4, 5113));
    rows.push_back(parity(5114, 16, 5, 5114));
    for (int id : {kIpAddress, kSubnetMask, kGateway})
        rows.push_back({.id = id,
                        .kind = ControlKind::Edit,
                        .label = LabelId(C, id),
                        .row = id == kIpAddress    ? 0
                               : id == kSubnetMask ? 1
                                                   : 2,
                        .column = 2});
    rows.push_back(
        {.id = 5117,
         .kind = ControlKind::NumEdit,
         .label = LabelId(C, 5117),
         .row = 3,
         .column = 2,
         .field = {.show = Show::Number, .type = Stored::U16, .offset = 32, .minimum = 1, .maximum = 65535}});
    rows.push_back(
        {.id = 5123,
         .kind = ControlKind::Combo,
         .label = LabelId(C, 5110),
         .row = 4,
         .column = 2,
         .field = {.show = Show::Option, .type = Stored::U16, .offset = 34},
         .options = [](const CommPage& p) { return Valued(p, kTimeouts, 0, tseries::text::kSeconds, 0, "%d %s"); }});
    return rows;
}

CommPage::CommPage(tseries::Device& device) : Page55(RowsOf(FormOf(device.model())), device) {}

std::pair<std::size_t, std::size_t> CommPage::Place(int) const {
    return {Layout().comm.block.at, Layout().comm.block.bytes};
}

void CommPage::Show(cfg::PageView& view) const {
    if (form().singlePort) return;
    for (int id : {kIpAddress, kSubnetMask, kGateway})
        view[id].text = tseries::AddressText(image().Bytes(Layout().comm.block.at + AddressAt(id), 4));
}

cfg::Outcome CommPage::Edit(int id, std::string_view text) {
    if (form().singlePort || (id != kIpAddress && id != kSubnetMask && id != kGateway)) return Page55::Edit(id, text);
    uint8_t address[4];
    if (!tseries::ParseAddress(text, address)) return {std::string(Texts().Text(MessageId(C, 0)))};
    const auto bytes = image().Bytes(Layout().comm.block.at + AddressAt(id), 4);
    std::copy(std::begin(address), std::end(address), bytes.begin());
    return {};
}

}  // namespace k55

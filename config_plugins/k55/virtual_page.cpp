// Virtual-channel page (template 5021): K55B544's two virtual channels, each
// a function of channels (sum, difference, product, average) or the F0 value
// F0 = Δt × Σ 10^((T − T0) / Z) of a sterilisation run. Each choice is stored
// on its own selection, so nothing chosen waits for a later change to reach
// the image.
#include <algorithm>

#include "page_controls.h"
#include "pages.h"
#include "text_ids.h"

namespace k55 {
namespace {

using cfg::ControlKind;
using cfg::Show;
using cfg::Stored;
using Row = VirtualPage::Row;
using namespace text;

constexpr int P = kVirtualPage;
// Bounds both the record count read from the image and the record that Place addresses.
constexpr int kMostRecords = 2;
// Each value serves three ways: as byte 2 of a record, as the position in the 5115 list, and as
// the bit number in the visibility masks. Renumbering one means changing the lists in both
// languages and breaks stored configurations.
enum Function { kNone, kSum, kDiff, kMulty, kAvg, kF0 };

// The formula's controls and the functions that show them.
struct Part {
    int id;
    unsigned functions;  // bit f: shown for function f
};
// Builds a mask at compile time, so it can be a template argument. Of({kSum, kAvg}) sets bits 1
// and 4, which gives 2 + 16 = 18.
constexpr unsigned Of(std::initializer_list<int> functions) {
    unsigned bits = 0;
    for (int f : functions) bits |= 1u << f;
    return bits;
}
// Bits 1 to 4, so 30: the functions that share two operand lists and a result list.
constexpr unsigned kOperands = Of({kSum, kDiff, kMulty, kAvg});

bool ShownFor(const VirtualPage& p, unsigned functions) {
    // The range test comes first because the byte comes from the image and may exceed 31, and
    // shifting a 32-bit value that far is undefined. With mask 18, function 4 gives 18 >> 4 = 1
    // and shows; function 2 gives 4, whose lowest bit is 0, and hides. Numbers 6 to 31 match no
    // mask.
    return p.Function() >= 0 && p.Function() < 32 && (functions >> p.Function() & 1u) != 0;
}
// Carrying the mask as a template argument leaves a function that takes only the page, the form a
// row's visible member is given.
template <unsigned functions>
bool Shown(const VirtualPage& p) {
    return ShownFor(p, functions);
}

std::string Numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

// CH1 .. CHn, then V1 ..., four at most.
cfg::Options Channels(const VirtualPage& p) {
    const int analog = AnalogInputs(p.device().model(), p.image());
    const int all = p.device().ChannelCount();
    cfg::Options options;
    // Analog inputs come first and the virtual numbering restarts at 1: with 2 analog inputs among
    // 4 channels the items are CH1, CH2, V1, V2.
    for (int i = 0; i < all; ++i)
        options.items.push_back(i < analog ? Numbered("CH", i + 1) : Numbered("V", i - analog + 1));
    return options;
}
cfg::Options AnalogChannels(const VirtualPage& p) {
    cfg::Options options;
    // The smaller of the two counts wins, so an analog count in the image above the device's
    // channel count adds no items.
    for (int i = 0; i < std::min(AnalogInputs(p.device().model(), p.image()), p.device().ChannelCount()); ++i)
        options.items.push_back(Numbered("CH", i + 1));
    return options;
}
cfg::Options VirtualChannelList(const VirtualPage& p) {
    cfg::Options options;
    for (int i = 0; i < VirtualChannels(p.device().model(), p.image()); ++i)
        options.items.push_back(Numbered("V", i + 1));
    return options;
}

// The control id doubles as the text id, so every id used here needs a LabelId entry in the text
// tables.
template <unsigned functions>
Row Text(int id, int row, int column) {
    return {.id = id,
            .kind = ControlKind::Label,
            .text = LabelId(P, id),
            .row = row,
            .column = column,
            .visible = Shown<functions>};
}
// The items come from a function instead of a fixed list because they depend on the channel counts
// in the current image; offset is the byte within the record.
template <unsigned functions>
Row Choice(int id, std::size_t offset, int row, int column, cfg::Options (*options)(const VirtualPage&)) {
    return {.id = id,
            .kind = ControlKind::Combo,
            .row = row,
            .column = column,
            .field = tseries::SelectionByte(offset),
            .visible = Shown<functions>,
            .options = options};
}
template <unsigned functions>
Row Number(int id, cfg::Field field, int row, int column) {
    return {.id = id,
            .kind = ControlKind::NumEdit,
            .row = row,
            .column = column,
            .field = field,
            .visible = Shown<functions>};
}

}  // namespace

// Several rows share a grid cell, and only their masks keep them apart: row 3, column 2 holds 5121
// for sum and average, 5123 for difference, 5125 for product and 5131 for F0. A new row in a used
// cell needs a mask that overlaps none of the others. The operands use bytes 3 to 5 and F0 uses
// bytes 8 to 25, so switching function overwrites neither set.
std::vector<Row> VirtualPage::RowsOf(const PageLayout&) {
    // Bit 0 stays clear, so choosing kNone hides the formula caption along with the formula.
    constexpr unsigned kAll = kOperands | Of({kF0});
    constexpr unsigned kF0Only = Of({kF0});
    return {
        {.id = 5114,
         .kind = ControlKind::Combo,
         .label = LabelId(P, 5114),
         .select = [](VirtualPage& p, int index) { return p.SelectRecord(index); },
         .choosesPlaceOf = 0},
        Combo<VirtualPage>(5115, LabelId(P, 5115), 1, 0, tseries::SelectionByte(2, ListId(P, 5115))),
        Text<kAll>(5116, 2, 0),
        // The operands: ( a + b ) / n = r, a - b = r, a * b = r.
        Text<Of({kAvg})>(5120, 3, 0),
        Choice<kOperands>(5117, 3, 3, 1, Channels),
        Text<Of({kSum, kAvg})>(5121, 3, 2),
        Text<Of({kDiff})>(5123, 3, 2),
        Text<Of({kMulty})>(5125, 3, 2),
        Choice<kOperands>(5118, 4, 3, 3, Channels),
        Text<Of({kSum, kDiff, kMulty})>(5124, 3, 4),
        Text<Of({kAvg})>(5122, 3, 4),
        Choice<kOperands>(5119, 5, 3, 5, VirtualChannelList),
        // Δt sec * Σ10 ^ ( T[ch] - T0 ) / Z = F0[v], cleared by its condition.
        Text<kF0Only>(5128, 3, 0),
        Number<kF0Only>(5129, {.show = Show::Number, .type = Stored::S32, .offset = 16, .minimum = 1, .maximum = 999},
                        3, 1),
        Text<kF0Only>(5131, 3, 2),
        Text<kF0Only>(5130, 3, 3),
        Text<kF0Only>(5132, 3, 4),
        Choice<kF0Only>(5127, 24, 3, 5, AnalogChannels),
        Text<kF0Only>(5133, 3, 6),
        Number<kF0Only>(5134, {.show = Show::Number, .type = Stored::F32, .offset = 8, .decimals = 1}, 3, 7),
        Text<kF0Only>(5135, 3, 8),
        Text<kF0Only>(5136, 4, 5),
        Text<kF0Only>(5137, 5, 4),
        Number<kF0Only>(5138, {.show = Show::Number, .type = Stored::F32, .offset = 12, .decimals = 1}, 5, 5),
        Text<kF0Only>(5139, 3, 9),
        Choice<kF0Only>(5126, 25, 3, 10, VirtualChannelList),
        Text<kF0Only>(5140, 6, 0),
        {.id = 5141,
         .kind = ControlKind::Combo,
         .row = 6,
         .column = 1,
         .field = {.show = Show::Option, .type = Stored::S32, .offset = 20, .optionsId = ListId(P, 5141)},
         .visible = Shown<kF0Only>},
    };
}

VirtualPage::VirtualPage(tseries::Device& device) : BlockPage(RowsOf(*device.model().layout), {}, device) {}

// The clamp keeps an odd count in the image from offering records the page has no place for: 5
// becomes 2.
int VirtualPage::Records() const { return std::clamp(VirtualChannels(device().model(), image()), 0, kMostRecords); }

// The argument is ignored: the block is always the selected record, so changing record_ redirects
// what Record(0) reads.
std::pair<std::size_t, std::size_t> VirtualPage::Place(int) const {
    const int record = std::clamp(record_, 0, kMostRecords - 1);
    return {FormOf(Layout()).virtualRecords.Of(record), kVirtualBytes};
}

// Reads the same byte that the 5115 list stores, so visibility follows the current choice without
// a copy to keep in step.
int VirtualPage::Function() const { return Record(0)[2]; }

cfg::Outcome VirtualPage::SelectRecord(int index) {
    // An index outside the list, such as the -1 of an empty combo box, leaves the selection alone.
    // Only the view moves; the image is not written.
    if (index >= 0 && index < Records()) record_ = index;
    return {};
}

void VirtualPage::Show(cfg::PageView& view) const {
    cfg::ControlView& index = view[5114];
    index.items = tseries::TwoDigits(Records(), "%d", 1).items;
    // -1 selects nothing when there are no virtual channels.
    index.selection = Records() > 0 ? std::min(record_, Records() - 1) : -1;
}

}  // namespace k55

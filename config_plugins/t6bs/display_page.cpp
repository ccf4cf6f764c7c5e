// Display page (template 5003): brightness, direction, background and first
// screen, and eight display groups of eight channels with their curve colours
// and scale mode, one group at a time.
#include "layout.h"
#include "page_controls.h"
#include "pages.h"

namespace t6bs {
namespace {

using cfg::ControlKind;
using cfg::Show;
using cfg::Stored;
using Row = cfg::Control<DisplayPage>;

constexpr int P = kDisplayPage;
// Index m is the same entry in both arrays. The ids jump after the sixth entry (5087 to 5093), so
// they are listed and not computed.
constexpr int kChannelIds[display::kEntries] = {5077, 5079, 5081, 5083, 5085, 5087, 5093, 5095};
constexpr int kColourIds[display::kEntries] = {5078, 5080, 5082, 5084, 5086, 5088, 5094, 5096};

// New generation: the percentage 10 .. 100; old generation: 0 .. 100.
cfg::Options Brightness(const DisplayPage& p) {
    cfg::Options options;
    // The new generation's list is one entry shorter, so 10% is at place 0 there and at place 1 in
    // the old one. The values keep the stored byte the same percentage for both.
    for (int percent = p.NewGeneration() ? 10 : 0; percent <= 100; percent += 10) {
        options.items.push_back(std::to_string(percent) + "%");
        options.values.push_back(percent);
    }
    return options;
}

// Names no record, so the offset counts from the start of the display block.
constexpr cfg::Field BlockByte(std::size_t offset, int optionsId = 0) {
    return {.show = Show::Option, .type = Stored::U8, .offset = offset, .optionsId = optionsId};
}
// Counts from the start of the group now selected; Place turns kGroupRecord into that group's
// position.
constexpr cfg::Field GroupByte(std::size_t offset, int optionsId = 0) {
    return {.show = Show::Option,
            .type = Stored::U8,
            .offset = offset,
            .record = DisplayPage::kGroupRecord,
            .optionsId = optionsId};
}

// One function per entry, because the condition is given only the page.
template <int m>
bool HasChannel(const DisplayPage& p) {
    return p.EntryHasChannel(m);
}

// An entry starts with its channel byte and the colour byte follows it. A channel byte of 0 is the
// OFF choice, which EntryHasChannel tests for.
template <int m>
constexpr Row ChannelRow() {
    return {.id = kChannelIds[m],
            .kind = ControlKind::Combo,
            .label = LabelId(P, 5077),
            .row = 3 + m,
            .field = GroupByte(display::kEntriesAt + display::kEntryBytes * m),
            .options = [](const DisplayPage& p) { return tseries::ChannelOptions(p.device(), false, "OFF"); }};
}

// The colour is kept while the channel is OFF, only not shown.
template <int m>
Row ColourRow() {
    return tseries::ColourBox<DisplayPage>(kColourIds[m], GroupByte(display::kEntriesAt + display::kEntryBytes * m + 1),
                                           3 + m, 2, HasChannel<m>);
}

}  // namespace

// Rows 0 and 1 belong to the whole instrument; from row 2 on, the controls show one group. The
// group box 5076 has no field: its choice goes to SelectGroup and its list comes from Show, so the
// group being viewed is never written to the image. The entries take rows 3 to 10, with channel
// and colour side by side.
std::vector<Row> DisplayPage::RowsOf() {
    return {
        {.id = 5089, .kind = ControlKind::Combo, .label = LabelId(P, 5089), .field = BlockByte(2, ListId(P, 5089))},
        {.id = 5090,
         .kind = ControlKind::Combo,
         .label = LabelId(P, 5090),
         .column = 2,
         .field = BlockByte(0),
         .options = Brightness},
        {.id = 5091,
         .kind = ControlKind::Combo,
         .label = LabelId(P, 5091),
         .row = 1,
         .field = BlockByte(1, ListId(P, 5091))},
        {.id = 5092,
         .kind = ControlKind::Combo,
         .label = LabelId(P, 5092),
         .row = 1,
         .column = 2,
         .field = BlockByte(3, ListId(P, 5092))},
        {.id = 5076,
         .kind = ControlKind::Combo,
         .label = LabelId(P, 5076),
         .row = 2,
         .select = [](DisplayPage& p, int index) { return p.SelectGroup(index); }},
        {.id = 5097,
         .kind = ControlKind::Combo,
         .label = LabelId(P, 5097),
         .row = 2,
         .column = 2,
         .field = GroupByte(1, ListId(P, 5097))},
        ChannelRow<0>(),
        ColourRow<0>(),
        ChannelRow<1>(),
        ColourRow<1>(),
        ChannelRow<2>(),
        ColourRow<2>(),
        ChannelRow<3>(),
        ColourRow<3>(),
        ChannelRow<4>(),
        ColourRow<4>(),
        ChannelRow<5>(),
        ColourRow<5>(),
        ChannelRow<6>(),
        ColourRow<6>(),
        ChannelRow<7>(),
        ColourRow<7>(),
    };
}

DisplayPage::DisplayPage(tseries::Device& device) : BlockPage(RowsOf(), device) {}

// The groups lie inside the display block, so the two records overlap. With group_ at 2, the third
// group starts two kGroupBytes after kGroupsAt, and a new group_ moves every group field at once.
std::pair<std::size_t, std::size_t> DisplayPage::Place(int record) const {
    if (record == kGroupRecord)
        return {kDisplayAt + display::kGroupsAt + display::kGroupBytes * static_cast<std::size_t>(group_),
                display::kGroupBytes};
    return {kDisplayAt, 292};
}

bool DisplayPage::EntryHasChannel(int entry) const {
    return Record(kGroupRecord)[display::kEntriesAt + display::kEntryBytes * static_cast<std::size_t>(entry)] != 0;
}

// An index outside the list, such as the -1 of a combo box with no selection, leaves the group as
// it was. Place multiplies group_ without a check of its own, so it must stay within 0 to kGroups
// - 1.
cfg::Outcome DisplayPage::SelectGroup(int index) {
    if (index >= 0 && index < display::kGroups) group_ = index;
    return {};
}

void DisplayPage::Show(cfg::PageView& view) const {
    auto& groups = view[5076];
    // The entries are numbered from 1 while group_ counts from 0, so "1" is group 0. They are
    // appended, which relies on the view's list for 5076 being empty on entry.
    for (int g = 1; g <= display::kGroups; ++g) groups.items.push_back(std::to_string(g));
    groups.selection = group_;
}

}  // namespace t6bs

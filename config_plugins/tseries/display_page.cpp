// Display page (template 5003): brightness, direction, background and first
// screen, and the display groups with their channels, curve colours and scale
// mode, one group at a time.
#include <algorithm>

#include "shared_pages.h"
#include "tseries_text_ids.h"

namespace tseries {
namespace {

using cfg::ControlKind;
using cfg::Show;
using cfg::Stored;
using Row = DisplayPage::Row;
using text::LabelId;
using text::ListId;

constexpr int P = kDisplayPage;
// The channel and colour controls of the entries, in their order; a layout has
// at most as many entries.
constexpr int kChannelIds[] = {5077, 5079, 5081, 5083, 5085, 5087, 5093, 5095};
// Paired by index with kChannelIds, so both tables must keep the same length and order. The jump
// after 5088 leaves 5089 to 5092 to other controls of the page.
constexpr int kColourIds[] = {5078, 5080, 5082, 5084, 5086, 5088, 5094, 5096};
constexpr int kMostEntries = static_cast<int>(std::size(kChannelIds));

constexpr std::size_t EntryAt(int entry) { return DisplayLayout::EntryAt(entry); }

// The percentage forms store the percent itself, not the position in the list: the third item
// stores 30 when the list starts at 10% and 20 when it starts at 0%.
cfg::Options BrightnessOptions(const DisplayPage& p) {
    cfg::Options options;
    const Brightness form = p.Layout().display.brightness;
    if (form == Brightness::kLevel) return TwoDigits(11, "%d");
    for (int percent = form == Brightness::kPercentFrom10 ? 10 : 0; percent <= 100; percent += 10) {
        options.items.push_back(std::to_string(percent) + "%");
        options.values.push_back(percent);
    }
    return options;
}

// The background colours by their stored index; some models' builds name
// white first.
cfg::Options Backgrounds(const DisplayPage& p) {
    const auto names = p.Texts().List(ListId(P, 5089));
    cfg::Options options;
    options.items.assign(names.begin(), names.end());
    // No values are set, so the position is what is stored, and reversing the names changes which
    // one a stored index stands for.
    if (p.device().variant().whiteFirst) std::reverse(options.items.begin(), options.items.end());
    return options;
}

// The offset counts from the start of the display block, which Place gives for every record but
// kGroupRecord.
constexpr cfg::Field BlockByte(std::size_t offset, int optionsId = 0) {
    return {.show = Show::Option, .type = Stored::U8, .offset = offset, .optionsId = optionsId};
}
// The offset counts from the start of the chosen group. Place looks the group up on each call, so
// the same row edits another group after SelectGroup.
constexpr cfg::Field GroupByte(std::size_t offset, int optionsId = 0) {
    return {.show = Show::Option,
            .type = Stored::U8,
            .offset = offset,
            .record = DisplayPage::kGroupRecord,
            .optionsId = optionsId};
}

// The entry is a template argument, so each instance is a plain function of the page alone, as the
// colour box's condition needs.
template <int m>
bool HasChannel(const DisplayPage& p) {
    return p.EntryHasChannel(m);
}

// An entry is a channel byte followed by its colour byte, shown side by side below the three upper
// rows. Entry 2 gives control 5081 on row 5 and, with colours, 5082 beside it for the next byte.
template <int m>
void AddEntry(std::vector<Row>& rows, bool colours) {
    rows.push_back({.id = kChannelIds[m],
                    .kind = ControlKind::Combo,
                    .label = LabelId(P, colours ? 5077 : 5079),
                    .row = 3 + m,
                    .field = GroupByte(EntryAt(m)),
                    .options = [](const DisplayPage& p) { return ChannelOptions(p.device(), false, "OFF"); }});
    // The colour is kept while the channel is OFF, only not shown.
    if (colours)
        rows.push_back(ColourBox<DisplayPage>(kColourIds[m], GroupByte(EntryAt(m) + 1), 3 + m, 2, HasChannel<m>));
}

// All indices are instantiated at compile time, and the test at run time picks those below the
// count, in order: with 6 entries, indices 6 and 7 add nothing.
template <int... m>
void AddEntries(std::vector<Row>& rows, int entries, bool colours, std::integer_sequence<int, m...>) {
    ((m < entries ? AddEntry<m>(rows, colours) : void()), ...);
}

}  // namespace

// Runs while the base class is still being constructed, so it may use the layout but no state of a
// page.
std::vector<Row> DisplayPage::RowsOf(const PageLayout& layout) {
    const DisplayLayout& display = layout.display;
    std::vector<Row> rows;
    // Byte 2 is the background colour, or the scale mode of every group.
    if (display.headSettings && display.background)
        rows.push_back({.id = 5089,
                        .kind = ControlKind::Combo,
                        .label = LabelId(P, 5089),
                        .field = BlockByte(2, ListId(P, 5089)),
                        .options = Backgrounds});
    // Where neither the background colour nor the scale mode of every group
    // is shown, the brightness takes their place.
    if (display.headSettings)
        rows.push_back({.id = 5090,
                        .kind = ControlKind::Combo,
                        .label = LabelId(P, 5090),
                        .column = display.background || display.headScaleMode ? 2 : 0,
                        .field = BlockByte(0),
                        .options = BrightnessOptions});
    rows.push_back({.id = 5091,
                    .kind = ControlKind::Combo,
                    .label = LabelId(P, 5091),
                    .row = 1,
                    .field = BlockByte(1, ListId(P, 5091))});
    // Byte 3 gets one control at most, with the same id either way; without the head settings it
    // takes the label and list of the scale mode.
    if (display.headSettings)
        rows.push_back({.id = 5092,
                        .kind = ControlKind::Combo,
                        .label = LabelId(P, 5092),
                        .row = 1,
                        .column = 2,
                        .field = BlockByte(3, ListId(P, 5092))});
    else if (display.firstViewScaleMode)
        rows.push_back({.id = 5092,
                        .kind = ControlKind::Combo,
                        .label = LabelId(P, 5097),
                        .row = 1,
                        .column = 2,
                        .field = BlockByte(3, ListId(P, 5097))});
    // Has no field, because the choice lives in the page and not in the image; Show fills its
    // list.
    rows.push_back({.id = 5076,
                    .kind = ControlKind::Combo,
                    .label = LabelId(P, 5076),
                    .row = 2,
                    .select = [](DisplayPage& p, int index) { return p.SelectGroup(index); },
                    .choosesPlaceOf = kGroupRecord});
    if (layout.display.scaleMode)
        rows.push_back({.id = 5097,
                        .kind = ControlKind::Combo,
                        .label = LabelId(P, 5097),
                        .row = 2,
                        .column = 2,
                        .field = GroupByte(1, ListId(P, 5097))});
    // Shares byte 2 and its place on the page with the background box, and id 5093 with the
    // seventh entry's channel box, so a layout with this flag needs background off and at most six
    // entries.
    if (display.headScaleMode)
        rows.push_back({.id = 5093,
                        .kind = ControlKind::Combo,
                        .label = LabelId(P, 5093),
                        .field = BlockByte(2, ListId(P, 5097))});
    // The cap keeps a layout's count within the id tables.
    AddEntries(rows, std::min(display.entries, kMostEntries), display.colours,
               std::make_integer_sequence<int, kMostEntries>());
    return rows;
}

DisplayPage::DisplayPage(Device& device, std::vector<Row> more)
    : BlockPage(RowsOf(*device.model().layout), std::move(more), device) {}

// GroupAt is relative to the block, so the block's own position is added: a block at 100 whose
// chosen group starts 40 bytes in gives 140.
std::pair<std::size_t, std::size_t> DisplayPage::Place(int record) const {
    const DisplayLayout& display = Layout().display;
    if (record == kGroupRecord) return {display.block.at + display.GroupAt(group_), display.groupBytes};
    return {display.block.at, display.block.bytes};
}

// Looks at the chosen group only; a stored 0 is the OFF item.
bool DisplayPage::EntryHasChannel(int entry) const { return Record(kGroupRecord)[EntryAt(entry)] != 0; }

// An index outside the groups leaves the choice as it was, which keeps Place inside the block.
cfg::Outcome DisplayPage::SelectGroup(int index) {
    if (index >= 0 && index < Layout().display.groups) group_ = index;
    return {};
}

// The names count from 1 while group_ counts from 0, so group_ serves directly as the selection.
void DisplayPage::Show(cfg::PageView& view) const {
    auto& groups = view[5076];
    for (int g = 1; g <= Layout().display.groups; ++g) groups.items.push_back(std::to_string(g));
    groups.selection = group_;
}

}  // namespace tseries

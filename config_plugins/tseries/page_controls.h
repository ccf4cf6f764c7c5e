#pragma once
// The controls every T-series page repeats, described once: the selector of
// the input channel a page shows (with the page state behind it), the lists of
// input channels, the numbers whose decimals follow what the user typed, and
// the colour box of a curve.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "block_page.h"
#include "channel_step.h"

namespace tseries {

// The numbered items of a list: `count` numbers from `first` in a printf
// format of one int ("00" .. by default).
cfg::Options TwoDigits(int count, const char* format = "%02d", int first = 0);

// The relays as list items: "R01" .. up to the count the model's layout gives,
// after a text for "no relay" when there is one.
cfg::Options RelayOptions(const Device& device, std::string_view none = {});

// One entry per input channel of the instrument: "Channel01" .. with two
// digits, "Channel1" .. without; or the names its model gives its channels.
std::vector<std::string> ChannelNames(const Device& device, bool twoDigits);

// The input channels as the items of a combo box that stores the index of the
// item chosen; with a text for "no channel" that item comes first, and channel
// n is then stored as n.
cfg::Options ChannelOptions(const Device& device, bool twoDigits, std::string_view none = {});

// A number stored beside the count of its decimals (one byte): an entry keeps
// the fraction digits typed, at most four, fewer where its stored width needs
// it; a number that does not fit even without decimals (below zero in an
// unsigned field) is refused.
constexpr cfg::Field TypedNumber(cfg::Stored type, std::size_t offset, std::size_t decimalsAt, int record = 0) {
    return {.show = cfg::Show::Number,
            .type = type,
            .offset = offset,
            .record = record,
            .decimalsAt = decimalsAt,
            .decimalsType = cfg::Stored::U8,
            .typed = cfg::TypedDecimals::kFractionUpToFour};
}

// The numbers the pages print a range beside, with that range: an input's
// filter and cut in tenths, 0.0 .. 9.9, held to it (an entry past an end is
// stored as that end); an output's k and b, -99.00 .. 300.00, and an alarm's
// hysteresis, never below zero (a negative one would set and clear the alarm
// on the same side), refused outside. A stored value outside is marked.
inline constexpr std::int64_t kMostTenths = 99;
template <class Page>
std::int64_t HeldToTenths(const Page& page, std::int64_t stored) {
    return cfg::HeldTo<Page, 0, kMostTenths>(page, stored);
}
constexpr cfg::Field Tenths(cfg::Stored type, std::size_t offset) {
    return {.show = cfg::Show::Number, .type = type, .offset = offset, .decimals = 1};
}
constexpr cfg::Field OutputAdjust(std::size_t offset) {
    return {.show = cfg::Show::Number,
            .type = cfg::Stored::S16,
            .offset = offset,
            .decimals = 2,
            .minimum = -99.0,
            .maximum = 300.0};
}
constexpr cfg::Field Hysteresis(std::size_t offset) {
    return {.show = cfg::Show::Number,
            .type = cfg::Stored::S16,
            .offset = offset,
            .decimals = 2,
            .minimum = 0.0,
            .maximum = 327.67};
}

// A byte of the record that a combo box's choice is stored in (the item's
// value, or its index), or a check box's state.
constexpr cfg::Field SelectionByte(std::size_t offset, int optionsId = 0, cfg::Show show = cfg::Show::Option,
                                   int record = 0) {
    return {.show = show, .type = cfg::Stored::U8, .offset = offset, .record = record, .optionsId = optionsId};
}

// The ten curve colours of the display pages by their stored index, 0xRRGGBB.
inline constexpr std::uint32_t kCurveColours[] = {0x8000FF, 0x609F00, 0x0000FF, 0xFFAA55, 0xFF60FF,
                                                  0x609FBF, 0xFF8000, 0x008000, 0x8080FF, 0x804000};

// The items of a colour box: the build's colour names with their colours.
cfg::Options CurveColours(const cfg::TextTable& texts);

// A colour box over the byte that holds a curve's colour index.
template <class Page>
cfg::Control<Page> ColourBox(int id, cfg::Field field, int row, int column, bool (*visible)(const Page&) = nullptr) {
    return {.id = id,
            .kind = cfg::ControlKind::ColourCombo,
            .row = row,
            .column = column,
            .field = field,
            .visible = visible,
            .options = [](const Page& p) { return CurveColours(p.Texts()); }};
}

// A page that shows the records of one input channel at a time, the one chosen
// in its channel selector; it shows the first channel until one is chosen, and
// the last one left when the instrument has fewer.
template <class Page>
class ChannelPage : public BlockPage<Page> {
public:
    ChannelPage(std::vector<cfg::Control<Page>> rows, std::vector<cfg::Control<Page>> more, Device& device,
                int selector, double bias = 0.0)
        : BlockPage<Page>(std::move(rows), std::move(more), device, bias), selector_(selector) {}

    int Channel() const { return steps_.Shown(this->device().ChannelCount()); }

    // An index that names no channel of the instrument leaves the choice.
    cfg::Outcome SelectChannel(int index) {
        steps_.Select(index, this->device().ChannelCount());
        return {};
    }

    cfg::PageView View() const override {
        cfg::PageView view = BlockPage<Page>::View();
        cfg::ControlView& selector = view[selector_];
        selector.items = ChannelNames(this->device(), true);
        selector.selection = this->device().ChannelCount() > 0 ? Channel() : -1;
        return view;
    }

private:
    int selector_;
    cfg::ChannelStep steps_;
};

// The row of a ChannelPage's channel selector, which chooses the channel of
// the page's record `record`.
template <class Page>
cfg::Control<Page> ChannelSelector(int id, int label, int row = 0, int column = 0, int record = 0) {
    return {.id = id,
            .kind = cfg::ControlKind::Combo,
            .label = label,
            .row = row,
            .column = column,
            .select = [](Page& p, int index) { return p.SelectChannel(index); },
            .choosesPlaceOf = record};
}

}  // namespace tseries

// The values out of range a page holds, found in every place its selectors
// choose and not only in the one on show, each named by its place, its label
// and the value stored; the place on show stays.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "table_logic.h"

namespace out_of_range_test {

using cfg::ControlKind;
using cfg::Show;
using cfg::Stored;

// The burnout number serves twice: as the key of its label text and as the key of its option list,
// which the burnout row names again as its optionsId.
constexpr int kFilterLabel = 100, kBurnoutLabel = 101, kSpanLabel = 102, kChannelLabel = 103;
// The closing colon, plain or full-width, is not part of the reported name: "Filter:" gives
// "Filter: 10.0" and "Span：" gives "Span: 200".
constexpr cfg::TextEntry kTextRows[] = {
    {kFilterLabel, "Filter:"}, {kBurnoutLabel, "Burnout"}, {kSpanLabel, "Span："}, {kChannelLabel, "Channel:"}};
constexpr std::string_view kBurnouts[] = {"Up", "Down"};
constexpr cfg::ListEntry kLists[] = {{kBurnoutLabel, kBurnouts}};
constexpr cfg::TextTable kTexts{cfg::PluginLanguage::kEnglish, kTextRows, kLists};

// A block record (0) and three channel records (1), one shown at a time.
class ChannelsPage final : public cfg::TableLogic<ChannelsPage> {
public:
    enum Records { kBlock = 0, kChannel = 1 };
    ChannelsPage();

    // One little-endian U16 of tenths at offset 0, so a stored 99 is the upper limit of 9.9.
    std::array<std::uint8_t, 2> block{};
    // In each channel, byte 0 is the burnout code, byte 1 the low end of the span and byte 2 the
    // high end; no row reads byte 3.
    std::array<std::array<std::uint8_t, 4>, 3> channels{};
    // Zero-based and used unchecked as an index into channels, so it must stay within 0 .. 2.
    int shown = 0;

protected:
    // The span for kChannel depends on shown at the moment of the call: changing shown redirects
    // every row of that record to another channel's bytes.
    std::span<std::uint8_t> Record(int record) const override {
        auto* self = const_cast<ChannelsPage*>(this);
        return record == kBlock ? std::span<std::uint8_t>(self->block)
                                : std::span<std::uint8_t>(self->channels[static_cast<std::size_t>(shown)]);
    }
    void Changed(int) override {}
    // The selector's row has neither a field nor options, so its items come from here. Their texts
    // are also the place names in the results: index 2 is reported as "Channel03".
    void Show(cfg::PageView& view) const override {
        for (int c = 1; c <= 3; ++c) view[1].items.push_back("Channel0" + std::to_string(c));
        view[1].selection = shown;
    }
};

using Row = cfg::Control<ChannelsPage>;

const Row kRows[] = {
    {.id = 1,
     .kind = ControlKind::Combo,
     .label = kChannelLabel,
     .select =
         [](ChannelsPage& p, int index) {
             p.shown = index;
             return cfg::Outcome{};
         },
     .choosesPlaceOf = ChannelsPage::kChannel},
    {.id = 2,
     .kind = ControlKind::NumEdit,
     .label = kFilterLabel,
     .field = {.show = Show::Number, .type = Stored::U16, .decimals = 1, .minimum = 0, .maximum = 9.9}},
    {.id = 3,
     .kind = ControlKind::Combo,
     .label = kBurnoutLabel,
     .row = 1,
     .field = {.show = Show::Option, .type = Stored::U8, .record = ChannelsPage::kChannel, .optionsId = kBurnoutLabel}},
    // A span low and high on one line, the high without a label of its own;
    // the span takes input only while the burnout is "Down".
    {.id = 4,
     .kind = ControlKind::NumEdit,
     .label = kSpanLabel,
     .row = 2,
     .field = {.show = Show::Number,
               .type = Stored::U8,
               .offset = 1,
               .record = ChannelsPage::kChannel,
               .minimum = 0,
               .maximum = 100}},
    {.id = 5,
     .kind = ControlKind::NumEdit,
     .row = 2,
     .column = 2,
     .field = {.show = Show::Number,
               .type = Stored::U8,
               .offset = 2,
               .record = ChannelsPage::kChannel,
               .minimum = 0,
               .maximum = 100},
     .enabled = [](const ChannelsPage& p) { return p.channels[static_cast<std::size_t>(p.shown)][0] == 1; }},
};

// Defined below the table because it needs kRows complete, while the lambdas in kRows need the
// members of the class.
ChannelsPage::ChannelsPage() : TableLogic({std::begin(kRows), std::end(kRows)}, kTexts, numedit::kDefaultForm) {}

TEST(OutOfRangeFields, AreFoundInEveryPlaceAndNamedWithTheirPlaceLabelAndValue) {
    struct Case {
        const char* what;
        void (*set)(ChannelsPage&);
        // The expected names in order. A number appears as its control shows it, 100 tenths as
        // 10.0; a code without an item, such as 77, appears as the bare number.
        std::vector<std::string> named;
    } cases[] = {
        {"none", [](ChannelsPage&) {}, {}},
        {"a block value", [](ChannelsPage& p) { p.block[0] = 100; }, {"Filter: 10.0"}},
        {"a burnout code on a channel not shown",
         [](ChannelsPage& p) { p.channels[2][0] = 77; },
         {"Channel03 > Burnout: 77"}},
        {"the high end named by the label of its line",
         [](ChannelsPage& p) {
             // Code 1 enables the high end, whose 200 exceeds 100. With the code left at 0 the
             // same 200 is not reported, as a later case checks.
             p.channels[1][0] = 1;
             p.channels[1][2] = 200;
         },
         {"Channel02 > Span: 200"}},
        {"a value its control does not take now", [](ChannelsPage& p) { p.channels[1][2] = 200; }, {}},
        {"the block first, then the channels in order",
         [](ChannelsPage& p) {
             // Written last channel first, so the expected order cannot come from the order of the
             // writes. The 101 is reported with burnout 0, since the enabling rule sits on the
             // high end alone.
             p.channels[2][1] = 101;
             p.channels[0][0] = 9;
             p.block[0] = 250;
         },
         {"Filter: 25.0", "Channel01 > Burnout: 9", "Channel03 > Span: 101"}},
    };
    for (const Case& c : cases) {
        ChannelsPage page;
        // The middle channel: a search that ended on the first or the last one without restoring
        // the selection would fail the check below.
        page.shown = 1;
        c.set(page);
        const auto before = page.channels;
        EXPECT_EQ(page.OutOfRangeFields(10), c.named) << c.what;
        EXPECT_EQ(page.shown, 1) << c.what << ": the channel on show stays";
        EXPECT_EQ(page.channels, before) << c.what;
    }
}

TEST(OutOfRangeFields, StopAtTheNumberAskedFor) {
    ChannelsPage page;
    // All three channels hold a code without an item, so a limit of 2 has to leave out the third.
    for (auto& channel : page.channels) channel[0] = 5;
    EXPECT_EQ(page.OutOfRangeFields(2), (std::vector<std::string>{"Channel01 > Burnout: 5", "Channel02 > Burnout: 5"}));
    EXPECT_TRUE(page.OutOfRangeFields(0).empty());
}

}  // namespace out_of_range_test

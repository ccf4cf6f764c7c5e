// The T6BS pages' rules without widgets: what an entry writes, what is
// refused, and what each control shows and enables.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "layout.h"
#include "pages.h"
#include "t6bs_models.h"
#include "t6bs_places.h"
#include "t6bs_texts.h"
#include "tseries_text_ids.h"

namespace {

using namespace t6bs;
using namespace t6bs_test;
using namespace tseries;

// The fixture for the pages with a fixed place in the image. Tests enter values through a page and
// then read the bytes at the block's start plus an offset, which pins the stored layout as well as
// the text shown.
class Pages : public testing::Test {
protected:
    Pages() : device(kT6BS776, EnglishTexts()) { device.InitDefault(); }
    tseries::Image& image() { return device.image(); }
    tseries::Device device;
};

TEST_F(Pages, TheAliasIsCutAtAWholeCharacter) {
    SystemPage page(device);
    // The field has 16 bytes, the last one a terminator, so 15 remain for text. A Chinese
    // character takes two bytes in the stored encoding: "a" and seven of them fill exactly 15,
    // while "ab" and seven would need 16. The last character is then dropped whole, leaving 14
    // bytes and no stray half.
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNO"},
        {"a\u4e2d\u6587\u4e2d\u6587\u4e2d\u6587\u4e2d", "a\u4e2d\u6587\u4e2d\u6587\u4e2d\u6587\u4e2d"},  // 15 bytes
        {"ab\u4e2d\u6587\u4e2d\u6587\u4e2d\u6587\u4e2d", "ab\u4e2d\u6587\u4e2d\u6587\u4e2d\u6587"},  // 16 would not fit
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(page.Edit(5093, c.typed).message.empty());
        EXPECT_EQ(page.View().at(5093).text, c.stored) << c.typed;
        // The sixteenth byte must stay zero even when the text fills the field, or the alias would
        // run into the value stored behind it.
        EXPECT_EQ(image().U8(kSystemAt + 15), 0);
    }
}

TEST_F(Pages, ColdAdjustmentIsStoredInTenths) {
    SystemPage page(device);
    EXPECT_TRUE(page.Edit(5001, "-1.25").message.empty());
    // The surplus digit is cut toward zero, -12.5 tenths becoming -12, and the page shows what was
    // stored, not what was typed.
    EXPECT_EQ(image().Get<int16_t>(kSystemAt + 16), -12);
    EXPECT_EQ(page.View().at(5001).text, "-1.2");
}

TEST_F(Pages, CommunicationValuesOutsideTheirRangeAreRefused) {
    CommPage page(device);
    // Each field is tried with refused values before a good one where it has both, so a refusal
    // that wrote something would be seen against the untouched image. An address needs four parts,
    // each within a byte.
    const struct {
        int id;
        const char* typed;
        bool taken;
    } cases[] = {
        {5115, "300", false},
        {5115, "0", false},
        {5115, "247", true},
        {5117, "0", false},
        {5117, "65536", false},
        {5117, "8080", true},
        {5116, "192.168.0.300", false},
        {5116, "10.0.0.7", true},
        {5119, "255.255.0.0", true},
        {5121, "1.2.3", false},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> before(image().All().begin(), image().All().end());
        const bool taken = page.Edit(c.id, c.typed).message.empty();
        EXPECT_EQ(taken, c.taken) << c.id << " " << c.typed;
        if (!taken) {
            EXPECT_TRUE(std::equal(before.begin(), before.end(), image().All().begin())) << c.typed;
        }
    }
    // These are the values of the rows that were taken; the refused ones left no trace.
    EXPECT_EQ(image().U8(kCommAt), 247);
    EXPECT_EQ(image().Get<uint16_t>(kCommAt + 32), 8080);
    // The address is stored one byte per part in written order, 10 first and 7 last.
    EXPECT_EQ(image().U8(kCommAt + 12), 10);
    EXPECT_EQ(image().U8(kCommAt + 15), 7);
    EXPECT_EQ(page.View().at(5116).text, "10.0.0.7");
    // A baud rate outside the list shows no selection.
    image().Set<uint32_t>(kCommAt + 4, 12345);
    EXPECT_EQ(page.View().at(5109).selection, -1);
    EXPECT_TRUE(page.Select(5109, 7).message.empty());
    // The record holds the rate itself and not its position in the list, which is why a rate
    // missing from the list can be stored but not shown as selected.
    EXPECT_EQ(image().Get<uint32_t>(kCommAt + 4), 115200u);
}

TEST_F(Pages, OutputAdjustmentKeepsThePrintedRange) {
    OutputPage page(device);
    // Outputs count from zero, and this one's record starts 16 bytes into the block: the source in
    // its first byte, the adjustment four bytes further on.
    page.SelectOutput(2);
    EXPECT_FALSE(page.View().at(5049).enabled);  // source OFF
    // The adjustment is disabled while the source is OFF, so a source must be picked before the
    // entries below can be taken.
    EXPECT_TRUE(page.Select(5149, 3).message.empty());
    EXPECT_EQ(image().U8(kOutputAt + 16), 3);
    // Values are stored in hundredths. The refused rows expect 30000 because the 300 taken just
    // before them has to survive, so the order of the rows matters.
    const struct {
        const char* typed;
        bool taken;
        int16_t stored;
    } cases[] = {{"1.005", true, 100},     {"-0.5", true, -50},     {"300", true, 30000},
                 {"300.01", false, 30000}, {"-99.5", false, 30000}, {"400", false, 30000}};
    for (const auto& c : cases) {
        EXPECT_EQ(page.Edit(5049, c.typed).message.empty(), c.taken) << c.typed;
        EXPECT_EQ(image().Get<int16_t>(kOutputAt + 16 + 4), c.stored) << c.typed;
    }
    EXPECT_EQ(page.View().at(5149).items.size(), 49u);
}

TEST_F(Pages, PrintIntervalIsEnabledByTimedPrint) {
    PrintPage page(device);
    EXPECT_FALSE(page.View().at(5122).enabled);
    page.Select(5120, 1);
    EXPECT_TRUE(page.View().at(5122).enabled);
    page.Select(5122, 23);
    EXPECT_EQ(image().U8(kPrintAt + 4), 23);
    EXPECT_EQ(page.View().count(5123), 1u);
    // This control exists only in the newer model. The older one leaves it out of the view
    // altogether instead of disabling it.
    tseries::Device old(kT6BS778, EnglishTexts());
    EXPECT_EQ(PrintPage(old).View().count(5123), 0u);
}

TEST_F(Pages, RecordTriggersShowTheirControls) {
    RecordPage page(device);
    const struct {
        int trigger;
        std::vector<int> shown;
    } cases[] = {
        {0, {}}, {1, {5080, 5157, 5158}}, {2, {5081, 5159}}, {4, {5077, 5082, 5160, 5083, 5161, 5084}}, {5, {}}};
    // Every control that belongs to some trigger. Checking all of them for each trigger also
    // proves that those of the trigger chosen before are hidden again; they stay in the view and
    // only their visibility changes.
    const int all[] = {5080, 5157, 5158, 5081, 5159, 5077, 5082, 5160, 5083, 5161, 5084};
    for (const auto& c : cases) {
        page.Select(5156, c.trigger);
        const cfg::PageView view = page.View();
        for (int id : all)
            EXPECT_EQ(view.at(id).visible, std::count(c.shown.begin(), c.shown.end(), id) == 1)
                << c.trigger << " " << id;
    }
    EXPECT_EQ(page.View().at(5157).items.front(), "Channel01");
    page.Select(5156, 2);
    page.Select(5159, 11);
    // The first 11 is the byte's offset in the record block, the second the entry just picked.
    EXPECT_EQ(image().U8(kRecordAt + 11), 11);
}

TEST_F(Pages, RecordIntervalsAreTheTable) {
    RecordPage page(device);
    image().Set<uint16_t>(kRecordAt, 1800);
    cfg::PageView view = page.View();
    // The interval is stored in seconds and looked up in the table: 1800 finds "30 Min", while the
    // 3 below matches no entry and selects nothing. Picking entry 5 stores 60 and not 5.
    EXPECT_EQ(view.at(5154).items[size_t(view.at(5154).selection)], "30 Min");
    EXPECT_EQ(view.at(5154).items[0], "01 s");
    image().Set<uint16_t>(kRecordAt, 3);
    EXPECT_EQ(page.View().at(5154).selection, -1);
    page.Select(5154, 5);
    EXPECT_EQ(image().Get<uint16_t>(kRecordAt), 60);
}

TEST_F(Pages, TheTimerWindowTakesEveryTimeOfDay) {
    RecordPage page(device);
    // The timer trigger comes first because it is the one that brings up the time fields.
    page.Select(5156, 4);
    EXPECT_TRUE(page.Edit(5160, "08:00:00").message.empty());
    EXPECT_TRUE(page.Edit(5161, "23:59:59").message.empty());
    EXPECT_EQ(page.View().at(5161).text, "23:59:59");
    EXPECT_TRUE(page.Edit(5161, "07:00").message.empty());  // before the start, as the instrument takes it
    // Seconds left out count as zero.
    EXPECT_EQ(page.View().at(5161).text, "07:00:00");
    EXPECT_FALSE(page.Edit(5160, "25:00:00").message.empty());
    EXPECT_FALSE(page.Edit(5160, "noon").message.empty());
    // The two refused entries above left the start hour at 8, and the end took its 7 although it
    // lies before the start.
    EXPECT_EQ(image().U8(kRecordAt + 14), 8);
    EXPECT_EQ(image().U8(kRecordAt + 17), 7);
    // An instrument's time no clock shows is shown empty and kept.
    image().SetU8(kRecordAt + 14, 99);
    EXPECT_EQ(page.View().at(5160).text, "");
    // Showing the page must not repair the byte, or merely opening it would change the
    // instrument's setting at the next download.
    EXPECT_EQ(image().U8(kRecordAt + 14), 99);
}

}  // namespace

namespace {

using namespace t6bs;
using namespace t6bs_test;
using namespace tseries;

TEST(DisplayGroups, GroupsShowTheirChannelsAndColoursAndTheSwitchWritesNothing) {
    tseries::Device device(kT6BS776, EnglishTexts());
    device.InitDefault();
    DisplayPage page(device);
    const std::vector<uint8_t> before(device.image().All().begin(), device.image().All().end());
    page.SelectGroup(1);
    cfg::PageView view = page.View();
    // Entry 0 of the channel box is OFF, so a channel's position equals its number counted from
    // one.
    EXPECT_EQ(view.at(5077).selection, 9);  // channel 9
    EXPECT_EQ(view.at(5078).selection, 8);  // colour of entry n = 8
    EXPECT_EQ(view.at(5076).selection, 1);
    // Switching groups only changes what the page shows; the image stays as it was.
    EXPECT_TRUE(std::equal(before.begin(), before.end(), device.image().All().begin()));
    // OFF hides the colour and keeps its byte.
    page.Select(5077, 0);
    view = page.View();
    EXPECT_FALSE(view.at(5078).visible);
    // Past the block's first 4 bytes and the 36 of the first group, 4 + 1 leads to the first
    // entry's colour in the second group. The 8 is still there, so the colour returns when a
    // channel is picked again.
    EXPECT_EQ(device.image().U8(kDisplayAt + 4 + 36 + 4 + 1), 8);
    // Brightness: the percentage in the new generation.
    page.Select(5090, 9);
    // The byte holds the percentage, not the position: entry 9 stores 100.
    EXPECT_EQ(device.image().U8(kDisplayAt), 100);
    EXPECT_EQ(page.View().at(5090).items[9], "100%");
    // Below 10 % is no brightness of the new generation: nothing is selected,
    // and showing the page leaves the byte alone.
    for (const uint8_t stored : {0, 5, 9, 101}) {
        device.image().SetU8(kDisplayAt, stored);
        EXPECT_EQ(page.View().at(5090).selection, -1) << int(stored);
        EXPECT_EQ(device.image().U8(kDisplayAt), stored);
    }
}

// The T6BS words where the other families word the shared pages their way:
// the scale modes in lower case, and in Chinese one label for both alarm
// times.
TEST(DisplayGroups, TheT6BSWordsOnTheSharedPages) {
    for (const bool english : {true, false}) {
        tseries::Device device(kT6BS776, english ? EnglishTexts() : ChineseTexts());
        EXPECT_EQ(DisplayPage(device).View().at(5097).items, (english ? std::vector<std::string>{"percent", "value"}
                                                                      : std::vector<std::string>{"百分比", "工程量"}));
        const cfg::TextTable& texts = device.Texts();
        EXPECT_EQ(texts.Text(text::LabelId(kAlarmPage, 5134)), english ? "I Alm Time" : "增量报警时间");
        EXPECT_EQ(texts.Text(text::LabelId(kAlarmPage, 5035)), english ? "D Alm Time" : "增量报警时间");
    }
}

TEST(DisplayGroups, TheBackgroundMeansTheSameColourInBothBuilds) {
    for (const cfg::TextTable* texts : {&EnglishTexts(), &ChineseTexts()}) {
        tseries::Device device(kT6BS778, *texts);
        DisplayPage page(device);
        page.Select(5089, 0);
        // The byte is the entry's position, so both languages must list the colours in the same
        // order; otherwise one setting would mean different colours in the two builds.
        EXPECT_EQ(device.image().U8(kDisplayAt + 2), 0);
        EXPECT_EQ(page.View().at(5089).items[0], texts == &EnglishTexts() ? "Black" : "黑色");
        page.Select(5090, 0);
        EXPECT_EQ(device.image().U8(kDisplayAt), 0);  // the old generation's 0 %
    }
}

// A generation is read by register: one that states calibration records its
// blocks do not hold, or holds them unstated, is refused (as a constant it
// does not compile).
TEST(Generations, AGenerationItsBlocksDisagreeWithIsRefused) {
    const std::span<const BlockRow> newBlocks = kT6BS776.blocks, oldBlocks = kT6BS778.blocks;
    // The agreeing pair comes first and must pass. Each refused form below then changes just one
    // of its two parts, so the throw can only come from the mismatch.
    const Generation calibrated{.blocks = newBlocks, .calibration = true};
    EXPECT_EQ(MakeForm(calibrated, {}).pages.input.calibration.at, kCalibrationAt);
    EXPECT_EQ(MakeForm(calibrated, {}).pages.report.channels.count, 48);
    EXPECT_ANY_THROW(MakeForm(Generation{.blocks = oldBlocks, .calibration = true}, {}));
    EXPECT_ANY_THROW(MakeForm(Generation{.blocks = newBlocks, .calibration = false}, {}));
}

}  // namespace

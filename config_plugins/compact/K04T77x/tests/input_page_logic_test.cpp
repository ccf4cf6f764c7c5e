// The input page's logic: a table of actions with the block fields and changed
// marks each must leave, then the rules a table does not show well (viewing,
// channel stepping, copying).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "input_page.h"
#include "test_image.h"
#include "texts.h"

namespace k04t77x {
namespace {

using namespace k04::input_ids;
using k04::ChineseTexts;
using k04::EnglishTexts;
using k04::InputPage;
using testing_images::Bytes;
using testing_images::MakeImage;
using testing_images::View;

// Drives the input page with typed text, list choices and button presses, then checks the block
// fields and marks in the image beneath it. The table test gives each case its own image and one
// page object, runs the steps in order and keeps only the last step's outcome. Expected values are
// the stored integers, not the shown text: 2505 with one decimal is 250.5. The later tests read
// the page through its view, and where nothing may change they compare the whole image byte for
// byte.
struct Step {
    enum Kind { Edit, Select, Press } kind;
    int id;
    std::string text;
    int index = 0;
};

// The field's name is only for the failure text. The getter widens to 64 bits, so signed and
// unsigned fields of different widths compare with one type of value.
struct Expect {
    const char* field;
    std::function<std::int64_t(const InputChannelBlock&)> get;
    std::int64_t value;
};

// Each entry in kinds makes one channel of that kind. The mark reflects all steps but the message
// only the last, so both can be true: choosing vacuum mode marks the channel, then the exponent
// 1.0E-10 is refused.
struct Case {
    const char* name;
    std::initializer_list<int> kinds;
    std::vector<Step> steps;
    std::vector<Expect> expects;  // on channel 0
    bool marked;                  // channel 0's changed mark
    bool message;                 // the last step was refused with a message
};

// Expands to two initialisers, the field's name and its getter, so that a row such as FIELD(b), 5
// fills all three members of an Expect.
#define FIELD(f) #f, [](const InputChannelBlock& b) -> std::int64_t { return b.f.get(); }

TEST(InputPage, ActionsWriteTheirFieldsAndMarks) {
    // Channel 0 starts with one decimal, scale high 1000 (100.0) and b 5 (0.5). Going to three
    // decimals multiplies by 100, giving 100000 and 500, so the shown values stay. Going to none
    // divides by 10, giving 100 and 0, and the 0.5 is lost. Linear vacuum mode pulls the scale
    // high of 100.0 down to 9.0, stored as 90.
    const Case cases[] = {
        {"decimals 1 -> 3 keeps the shown values",
         {0},
         {{Step::Select, kDecimals, "", 3}},
         {{FIELD(scaleLow), 0}, {FIELD(scaleHigh), 100000}, {FIELD(b), 500}, {FIELD(decimals), 3}},
         true,
         false},
        {"decimals 1 -> 0 truncates",
         {0},
         {{Step::Select, kDecimals, "", 0}},
         {{FIELD(scaleHigh), 100}, {FIELD(b), 0}, {FIELD(decimals), 0}},
         true,
         false},
        {"linear vacuum brings the scale into -9 .. 9",
         {0},
         {{Step::Select, kVacuum, "", 1}},
         {{FIELD(scaleLow), 0}, {FIELD(scaleHigh), 90}, {FIELD(vacuumAlgorithm), 1}},
         true,
         false},
        {"C 123.45 keeps 2 decimals",
         {0},
         {{Step::Edit, kC, "123.45"}},
         {{FIELD(vacuumC), 12345}, {FIELD(cDecimals), 2}},
         true,
         false},
        {"C 6543.21 keeps 1 decimal",
         {0},
         {{Step::Edit, kC, "6543.21"}},
         {{FIELD(vacuumC), 65432}, {FIELD(cDecimals), 1}},
         true,
         false},
        {"C 60000 with no decimals",
         {0},
         {{Step::Edit, kC, "60000"}},
         {{FIELD(vacuumC), 60000}, {FIELD(cDecimals), 0}},
         true,
         false},
        {"vacuum k 9999.9 would pass 16 bits: fewer decimals, truncated",
         {0},
         {{Step::Edit, kVacuumK, "9999.9"}},
         {{FIELD(vacuumK), 9999}, {FIELD(vacuumKDecimals), 0}},
         true,
         false},
        {"C 7000.5 is truncated, not rounded",
         {0},
         {{Step::Edit, kC, "7000.5"}},
         {{FIELD(vacuumC), 7000}, {FIELD(cDecimals), 0}},
         true,
         false},
        {"an exactly typed decimal stays exact", {0}, {{Step::Edit, kB, "0.3"}}, {{FIELD(b), 3}}, true, false},
        {"C above 60000 refused", {0}, {{Step::Edit, kC, "60001"}}, {{FIELD(vacuumC), 0}}, false, true},
        {"k 33.333 would pass 16 bits: fewer decimals",
         {0},
         {{Step::Edit, kK, "33.333"}},
         {{FIELD(k), 3333}, {FIELD(kDecimals), 2}},
         true,
         false},
        {"k 50000 cannot fit 16 bits: refused",
         {0},
         {{Step::Edit, kK, "50000"}},
         {{FIELD(k), 1}, {FIELD(kDecimals), 0}},
         false,
         true},
        {"b in the channel's decimals", {0}, {{Step::Edit, kB, "-2.5"}}, {{FIELD(b), -25}}, true, false},
        {"signal range outside the signal type refused",
         {0},
         {{Step::Edit, kSignalHigh, "21"}},
         {{FIELD(signalHigh), 20000}},
         false,
         true},
        {"signal range low", {0}, {{Step::Edit, kSignalLow, "5.5"}}, {{FIELD(signalLow), 5500}}, true, false},
        {"scale high", {0}, {{Step::Edit, kScaleHigh, "250.5"}}, {{FIELD(scaleHigh), 2505}}, true, false},
        {"scale above 999999 refused",
         {0},
         {{Step::Edit, kScaleHigh, "1000000"}},
         {{FIELD(scaleHigh), 1000}},
         false,
         true},
        {"exponent scale end in vacuum mode",
         {0},
         {{Step::Select, kVacuum, "", 2}, {Step::Edit, kScaleLow, "1.0E-3.5"}},
         {{FIELD(scaleLow), -35}, {FIELD(vacuumAlgorithm), 2}},
         true,
         false},
        {"exponent outside -9 .. 9 refused",
         {0},
         {{Step::Select, kVacuum, "", 2}, {Step::Edit, kScaleLow, "1.0E-10"}},
         {{FIELD(scaleLow), 0}},
         true,
         true},
        {"DI scale low 1 sets high 0",
         {4},
         {{Step::Edit, kScaleLow, "1"}},
         {{FIELD(scaleLow), 1}, {FIELD(scaleHigh), 0}},
         true,
         false},
        {"DI scale range is 0 .. 1", {4}, {{Step::Edit, kScaleLow, "2"}}, {{FIELD(scaleLow), 0}}, false, true},
        {"type TC sets its first signal's defaults",
         {0},
         {{Step::Select, kType, "", 3}},
         {{FIELD(channelType), 3},
          {FIELD(signalType), 500},
          {FIELD(decimals), 1},
          {FIELD(signalLow), -500},
          {FIELD(signalHigh), 17690},
          {FIELD(scaleLow), -500},
          {FIELD(scaleHigh), 17690}},
         true,
         false},
        {"signal 0-10V",
         {0},
         {{Step::Select, kType, "", 1}, {Step::Select, kSignal, "", 2}},
         {{FIELD(signalType), 202}, {FIELD(signalHigh), 10000}, {FIELD(signalLow), 0}},
         true,
         false},
        {"kind 1 offers only TC",
         {1},
         {{Step::Select, kType, "", 0}},
         {{FIELD(channelType), 3}, {FIELD(signalType), 500}},
         true,
         false},
        {"burnout and square root",
         {0},
         {{Step::Select, kBurnout, "", 3}, {Step::Select, kSqrt, "", 1}},
         {{FIELD(burnout), 3}, {FIELD(squareRoot), 1}},
         true,
         false},
        {"filter and cut in tenths",
         {0},
         {{Step::Edit, kFilter, "1.5"}, {Step::Edit, kCut, "10"}},
         {{FIELD(filter), 15}, {FIELD(smallSignalCut), 100}},
         true,
         false},
        {"filter above 9.9 refused", {0}, {{Step::Edit, kFilter, "10"}}, {{FIELD(filter), 0}}, false, true},
        {"entering the stored value changes and marks nothing",
         {0},
         {{Step::Edit, kB, "0.5"}},
         {{FIELD(b), 5}},
         false,
         false},
    };
    for (const Case& c : cases) {
        auto image = MakeImage(c.kinds);
        InputPage logic(View(*image), EnglishTexts());
        cfg::Outcome outcome;
        for (const Step& step : c.steps) {
            outcome = step.kind == Step::Edit     ? logic.Edit(step.id, step.text)
                      : step.kind == Step::Select ? logic.Select(step.id, step.index)
                                                  : logic.Press(step.id);
        }
        for (const Expect& e : c.expects) EXPECT_EQ(e.get(image->inputs[0]), e.value) << c.name << ": " << e.field;
        // Refused entries and entries equal to the stored value must not set the mark, or an
        // untouched channel would count as changed.
        EXPECT_EQ(image->inputChanged[0].get(), c.marked ? 1u : 0u) << c.name;
        EXPECT_EQ(!outcome.message.empty(), c.message) << c.name << ": " << outcome.message;
    }
}

TEST(InputPage, RefusalNamesTheLimitsInTheBuildsLanguage) {
    auto image = MakeImage({0});
    InputPage english(View(*image), EnglishTexts());
    EXPECT_EQ(english.Edit(kSignalHigh, "21").message, "Data over range, plsease set in 4.000 - 20.000!");
    // The refused edit left the image as it was, so the second page can start from the same image.
    InputPage chinese(View(*image), ChineseTexts());
    EXPECT_EQ(chinese.Edit(kSignalHigh, "21").message, "数据超范围，请在4.000 - 20.000范围内设置数据！");
}

TEST(InputPage, TagAndUnitKeepTheirColumnBudgets) {
    auto image = MakeImage({0});
    InputPage logic(View(*image), EnglishTexts());
    // The 26 letters are cut to 24, ending at X, and the seven wide characters of the unit to six;
    // the cut falls between characters, never inside one.
    logic.Edit(kTag, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    logic.Edit(kUnit, "温度温度温度温");
    const auto view = logic.View();
    EXPECT_EQ(view.at(kTag).text, "ABCDEFGHIJKLMNOPQRSTUVWX");
    EXPECT_EQ(view.at(kUnit).text, "温度温度温度");
    // Text that is too long is shortened and stored, not refused, so the channel is marked as
    // after any other edit.
    EXPECT_EQ(image->inputChanged[0].get(), 1u);
}

TEST(InputPage, ViewingNeverChangesTheImageAndShowsStoredValues) {
    auto image = MakeImage({0, 0, 1});
    auto& block = image->inputs[0];
    block.vacuumAlgorithm.set(1);
    block.scaleLow.set(120);  // exponent +12.0: outside what editing allows
    block.scaleHigh.set(-120);
    block.signalType.set(999);  // no such signal
    image->inputs[1].channelType.set(12);
    image->inputs[2].decimals.set(9);  // no count a page shows
    // This copy is taken after the odd values are planted, so it is the state that viewing has to
    // preserve.
    const auto before = Bytes(*image);
    InputPage logic(View(*image), EnglishTexts());
    const auto view = logic.View();
    EXPECT_EQ(view.at(kScaleLow).text, "1.0E+12.0");
    EXPECT_EQ(view.at(kScaleHigh).text, "1.0E-12.0");
    EXPECT_EQ(view.at(kSignal).selection, -1);
    EXPECT_EQ(view.at(kDecimals).selection, -1) << "1 decimal, and an unknown signal offers none";
    EXPECT_TRUE(view.at(kC).visible);
    logic.Press(kNext);
    const auto second = logic.View();
    EXPECT_EQ(second.at(kType).selection, -1) << "a stored type the kind does not offer selects nothing";
    EXPECT_TRUE(second.at(kSignal).items.empty());
    logic.Press(kNext);
    // The stored 1000 is shown with three decimals as 1.000, while the 9 itself stays in the
    // image.
    EXPECT_EQ(logic.View().at(kScaleHigh).text, "1.000") << "a stored decimal count is shown as at most 3";
    // Compared last, after all three channels were shown: neither viewing nor stepping may quietly
    // repair a stored value.
    EXPECT_EQ(Bytes(*image), before);
}

// Values an instrument sent that the page would not take: marked where they
// are shown, and found in any channel, the one shown staying.
TEST(InputPage, ValuesOutOfRangeAreMarkedInEveryChannel) {
    auto image = MakeImage({0, 0, 0});
    InputPage logic(View(*image), EnglishTexts());
    EXPECT_TRUE(logic.OutOfRangeFields(5).empty());
    image->inputs[2].filter.set(18240);  // 1824.0 s
    // This moves to channel 1 while the bad value is in channel 2, so the search has to look
    // beyond the channel shown.
    logic.Press(kNext);
    const auto named = logic.OutOfRangeFields(5);
    ASSERT_EQ(named.size(), 1u);
    EXPECT_TRUE(named.front().ends_with(": 1824.0")) << named.front();
    // The search must put the page back where it was, or the user's channel would jump during a
    // check.
    EXPECT_EQ(logic.CurrentChannel(), 1);
    EXPECT_TRUE(logic.View().at(kFilter).outOfRange.empty());
    logic.Press(kNext);
    const auto view = logic.View();
    EXPECT_EQ(view.at(kFilter).text, "1824.0");
    // The range text is filled only for a value outside its limits and names those limits; an
    // empty text means the value is in range.
    EXPECT_NE(view.at(kFilter).outOfRange.find("0.0 - 9.9"), std::string::npos) << view.at(kFilter).outOfRange;
    EXPECT_TRUE(view.at(kCut).outOfRange.empty());
}

TEST(InputPage, ChannelSteppingStaysWithinTheHeldChannels) {
    auto image = MakeImage({0, 0, 0});
    InputPage logic(View(*image), EnglishTexts());
    EXPECT_EQ(logic.View().at(kChannel).items, (std::vector<std::string>{"0101", "0102", "0103"}));
    // This button steps back by one, so at the first channel it does nothing.
    logic.Press(kLast);
    EXPECT_EQ(logic.CurrentChannel(), 0);
    // Five steps over three channels stop at index 2: stepping does not wrap round to the first.
    for (int i = 0; i < 5; ++i) logic.Press(kNext);
    EXPECT_EQ(logic.CurrentChannel(), 2);
    // An index outside the list is ignored and the current channel stays.
    logic.Select(kChannel, 7);
    EXPECT_EQ(logic.CurrentChannel(), 2);
    logic.Select(kChannel, 1);
    EXPECT_EQ(logic.CurrentChannel(), 1);
    // An edit goes to the channel shown, so only channel 1 may be marked.
    logic.Edit(kB, "1");
    EXPECT_EQ(image->inputChanged[1].get(), 1u);
    EXPECT_EQ(image->inputChanged[0].get(), 0u);
}

TEST(InputPage, WithoutChannelsNothingMovesAndNothingIsEditable) {
    auto image = MakeImage({});
    image->inputCount.set(0);
    const auto before = Bytes(*image);
    InputPage logic(View(*image), EnglishTexts());
    for (int i = 0; i < 3; ++i) logic.Press(kNext);
    EXPECT_EQ(logic.CurrentChannel(), 0);
    // With no channel held there is nothing to write to; an edit that still went to slot 0 would
    // show in the byte comparison below.
    logic.Edit(kB, "1");
    logic.Select(kType, 1);
    const auto view = logic.View();
    EXPECT_FALSE(view.at(kB).enabled);
    EXPECT_FALSE(view.at(kNext).enabled);
    EXPECT_TRUE(view.at(kChannel).items.empty());
    EXPECT_EQ(Bytes(*image), before);

    auto absent = MakeImage({0, 0});
    absent->inputs[1].header.length.set(0);  // a count that promises more than the image holds
    InputPage partial(View(*absent), EnglishTexts());
    partial.Press(kNext);
    // The count says two channels but only one has a block, so the step is refused and the list
    // offers just that one.
    EXPECT_EQ(partial.CurrentChannel(), 0);
    EXPECT_EQ(partial.View().at(kChannel).items.size(), 1u);
}

TEST(InputPage, CopyWritesUnitToEndIntoCheckedChannelsOfTheSameKind) {
    auto image = MakeImage({1, 0, 1, 1});
    InputPage logic(View(*image), EnglishTexts());
    logic.Edit(kUnit, "mV");
    logic.Edit(kB, "7");
    logic.Press(kCopy);
    auto view = logic.View();
    // The list leaves out the source 0101 and also 0102, which is of another kind. List positions
    // are therefore not channel indexes: item 0 is channel 2 and item 1 is channel 3.
    EXPECT_EQ(view.at(kCopyList).items, (std::vector<std::string>{"0103", "0104"}));
    EXPECT_TRUE(view.at(kCopyOk).visible);
    // The fields are locked while the list is open, so the source cannot change between choosing
    // the targets and copying.
    EXPECT_FALSE(view.at(kB).enabled);
    logic.Press(kSelectAll);
    // Unchecking item 1 removes 0104, leaving 0103 as the only target; channel 3 must then stay
    // unmarked.
    logic.CheckItem(kCopyList, 1, false);
    logic.Press(kCopyOk);
    // The typed 7 is stored as 70 with one decimal, and the copy carries that stored value.
    EXPECT_EQ(image->inputs[2].b.get(), 70);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image->inputs[2].unit)), "mV");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image->inputs[2].tag)), "T") << "the tag is not copied";
    EXPECT_EQ(image->inputChanged[2].get(), 1u);
    EXPECT_EQ(image->inputChanged[3].get(), 0u);
    EXPECT_EQ(image->inputChanged[1].get(), 0u);
    // A view is a snapshot, so it is fetched again to see that the list has closed and the fields
    // are open.
    view = logic.View();
    EXPECT_FALSE(view.at(kCopyList).visible);
    EXPECT_TRUE(view.at(kB).enabled);
}

TEST(InputPage, ExponentTextsThatAreNoExponentReloadOnlyInVacuumMode) {
    auto image = MakeImage({0});
    InputPage logic(View(*image), EnglishTexts());
    // True means that the field should be reloaded. Outside vacuum mode a scale end is a plain
    // number, so 12 may stand.
    EXPECT_FALSE(logic.TextChanged(kScaleLow, "12"));
    logic.Select(kVacuum, 1);
    EXPECT_TRUE(logic.TextChanged(kScaleLow, "12"));
    // The exponent form needs a capital E: the same text with a small one is rejected, and the
    // next line's is accepted.
    EXPECT_TRUE(logic.TextChanged(kScaleLow, "1.0e5"));
    EXPECT_FALSE(logic.TextChanged(kScaleLow, "1.0E5"));
}

}  // namespace
}  // namespace k04t77x

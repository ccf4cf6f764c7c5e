// The field binder over a small block: what a control shows, what an entry
// writes, which entries are refused, and that only real changes mark.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "field.h"
#include "numedit/num_edit_form.h"

namespace {

constexpr std::string_view kOptions[] = {"no", "yes", "maybe"};
// The id 7 is what control 3 names as its optionsId.
constexpr cfg::ListEntry kLists[] = {{7, kOptions}};
constexpr cfg::TextTable kTexts{cfg::PluginLanguage::kEnglish, {}, kLists};

// The fields lie end to end without gaps, and the last one ends at 18 + 5 = 23, the size of the
// block. Controls 2 and 6 give no minimum or maximum, so only their stored type limits them.
constexpr cfg::FieldDesc kTable[] = {
    {.controlId = 1,
     .offset = 0,
     .type = cfg::FieldType::U16,
     .show = cfg::FieldShow::Number,
     .decimals = 1,
     .minimum = 0,
     .maximum = 9.9},
    {.controlId = 2, .offset = 2, .type = cfg::FieldType::S16, .show = cfg::FieldShow::Number, .decimals = 2},
    {.controlId = 3, .offset = 4, .type = cfg::FieldType::U16, .show = cfg::FieldShow::Option, .optionsId = 7},
    {.controlId = 4, .offset = 6, .type = cfg::FieldType::U16, .show = cfg::FieldShow::Check},
    {.controlId = 5, .offset = 8, .type = cfg::FieldType::Text, .show = cfg::FieldShow::Text, .bytes = 6, .columns = 4},
    {.controlId = 6, .offset = 14, .type = cfg::FieldType::S32, .show = cfg::FieldShow::Number, .decimals = 3},
    {.controlId = 8,
     .offset = 18,
     .type = cfg::FieldType::Text,
     .show = cfg::FieldShow::Text,
     .bytes = 5,
     .encoding = cfg::TextEncoding::Gbk},
};

// Each test gets a fresh fixture, so it starts from a zeroed block and no marks.
class FieldBinder : public testing::Test {
protected:
    cfg::FieldBinder binder{kTable, numedit::ExponentForm(numedit::MessageLanguage::English), kTexts};
    std::array<std::uint8_t, 23> block{};
    int marks = 0;
    cfg::FieldBinder::Mark mark = [this] { ++marks; };
};

TEST_F(FieldBinder, EntriesWriteTheirFieldsLittleEndianAndMarkOnlyChanges) {
    struct Case {
        int id;
        const char* text;
        std::size_t offset;
        std::vector<std::uint8_t> bytes;
    };
    // At two decimals -1.5 is stored as -150, which is 0xFF6A, low byte first. The text "abcdef"
    // is cut to its four columns and the rest of its six bytes is zeroed. Three GBK characters
    // would need six bytes, so two fit in five and a zero fills the last.
    const Case cases[] = {
        {1, "2.5", 0, {25, 0}},
        {2, "-1.5", 2, {0x6A, 0xFF}},  // -150
        {2, "0.29", 2, {29, 0}},       // rounded on the decimal text, not truncated to 28
        {5, "abcdef", 8, {'a', 'b', 'c', 'd', 0, 0}},
        {6, "-2147483.648", 14, {0x00, 0x00, 0x00, 0x80}},
        {8, "温度计", 18, {0xCE, 0xC2, 0xB6, 0xC8, 0}},  // code page 936, whole characters only
    };
    // The cases share one block and run in order, so each must differ from what its field already
    // holds, or the first store would not mark.
    for (const Case& c : cases) {
        const int before = marks;
        const auto outcome = binder.StoreText(c.id, c.text, block, mark);
        EXPECT_TRUE(outcome.message.empty()) << c.text;
        const auto at = block.begin() + static_cast<std::ptrdiff_t>(c.offset);
        EXPECT_EQ(std::vector<std::uint8_t>(at, at + static_cast<std::ptrdiff_t>(c.bytes.size())), c.bytes) << c.text;
        EXPECT_EQ(marks, before + 1) << c.text;
        binder.StoreText(c.id, c.text, block, mark);
        EXPECT_EQ(marks, before + 1) << c.text << ": the same entry again changes nothing and marks nothing";
    }
}

TEST_F(FieldBinder, RefusedEntriesLeaveTheBlockAndGiveTheMessage) {
    // A nonzero start value in control 2's field would reveal a refused entry that cleared it.
    block[2] = 7;
    const auto before = block;
    struct Case {
        int id;
        const char* text;
        const char* message;
    };
    // Text that is no number gets the range message too. Without a range of its own, a field
    // reports its type's limits scaled by its decimals: 400 would be stored as 40000, above 32767,
    // so the message names 327.67.
    const Case cases[] = {
        {1, "10", "Data over range, plsease set in 0.0 - 9.9!"},
        {1, "abc", "Data over range, plsease set in 0.0 - 9.9!"},
        {2, "400", "Data over range, plsease set in -327.68 - 327.67!"},  // would wrap 16 bits
        {6, "3000000", "Data over range, plsease set in -2147483.648 - 2147483.647!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(binder.StoreText(c.id, c.text, block, mark).message, c.message) << c.text;
    }
    EXPECT_EQ(block, before);
    EXPECT_EQ(marks, 0);
}

TEST_F(FieldBinder, LoadShowsTheStoredValues) {
    block[0] = 99;    // 9.9
    block[2] = 0x9C;  // -100 -> -1.00
    block[3] = 0xFF;
    block[4] = 2;
    // A check box shows any nonzero value as checked, so 5 loads as 1.
    block[6] = 5;
    block[8] = 'x';
    cfg::PageView view;
    binder.Load(block, view);
    EXPECT_EQ(view[1].text, "9.9");
    EXPECT_EQ(view[2].text, "-1.00");
    EXPECT_EQ(view[3].selection, 2);
    EXPECT_EQ(view[3].items.size(), 3u);
    EXPECT_EQ(view[4].selection, 1);
    EXPECT_EQ(view[5].text, "x");
    EXPECT_EQ(view[6].text, "0.000");
    block[18] = 0xCE;
    block[19] = 0xC2;
    // Reloads one control after its bytes changed; the zero after the two bytes ends the text.
    binder.LoadField(block, *binder.Find(8), view[8]);
    EXPECT_EQ(view[8].text, "温");
}

TEST_F(FieldBinder, OptionValueWithoutItemSelectsNothingAndIndexesOutsideTheListAreIgnored) {
    block[4] = 9;
    cfg::PageView view;
    binder.Load(block, view);
    EXPECT_EQ(view[3].selection, -1);
    // With three items, 3 is the first index past the end.
    binder.StoreIndex(3, 3, block, mark);
    binder.StoreIndex(3, -1, block, mark);
    EXPECT_EQ(block[4], 9);
    binder.StoreIndex(3, 1, block, mark);
    EXPECT_EQ(block[4], 1);
    binder.StoreIndex(4, 1, block, mark);
    EXPECT_EQ(block[6], 1);
    // One mark for each accepted index; the two ignored ones add none.
    EXPECT_EQ(marks, 2);
}

}  // namespace

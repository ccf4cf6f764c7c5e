// The print-style pages' values to and from the settings records, and the
// pages over the real settings file.
#include <gtest/gtest.h>

#include "fixed_text.h"
#include "platform/codepage.h"
#include "views/print/print_info_rules.h"
#include "views/print/print_page.h"
#include "views/print/print_style_rules.h"
#include "views/print/print_texts.h"

namespace views::print {
namespace {

// Builds texts of a known length; zero times gives an empty string.
std::string Repeat(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

class PrintStyleRules : public testing::Test {
protected:
    // The assertion is fatal, so when the table can't be registered the test body is skipped and
    // no text is compared against a missing table.
    void SetUp() override { ASSERT_TRUE(app_text::RegisterTextTable(PrintTexts())); }
};

TEST_F(PrintStyleRules, AnEmptyTitleOpensAsTheDefaultTitleAndIsSavedAsShown) {
    // Zero-initialised, so the Title field starts as an empty string, the case that opens as the
    // default title.
    _tagCurvePrintInfoSet curve{};
    const CurvePrintStyle curveStyle = CurveStyleOf(curve);
    EXPECT_EQ(curveStyle.titleText, "历史曲线打印");
    // Saving writes the title as it was shown, so an empty record that is opened and saved comes
    // back holding the default text.
    EXPECT_EQ(FieldText(CurveSettingsOf(curveStyle).Title), "历史曲线打印");

    _tagCirclePrintInfoSet circle{};
    EXPECT_EQ(CircleStyleOf(circle).titleText, "圆图曲线打印");
    // Cleared on the page, it is stored empty.
    CirclePrintStyle cleared = CircleStyleOf(circle);
    // Clearing happens after the conversion from the record, which has already put the default in.
    // An empty title in the style must therefore not be filled in again on the way back.
    cleared.titleText.clear();
    EXPECT_EQ(CircleSettingsOf(cleared).Title[0], '\0');
}

TEST_F(PrintStyleRules, SwitchesTextsAndMarginsGoThroughUnchanged) {
    CurvePrintStyle style;
    style.title = true;
    style.items = {true, false, true, false, true};
    style.legend = true;
    style.notes[3] = true;
    // A switched-off note keeps its label.
    style.noteLabels[2] = "操作员";
    style.noteLabels[3] = "批号";
    style.leftMargin = 2;
    style.topMargin = 1;
    style.titleText = "一号锅炉";
    // The record keeps the switches as ints in two arrays: items go to bTop and notes to bBottom,
    // index for index. The checks on single elements catch a swap of the two arrays that a round
    // trip alone would hide.
    const _tagCurvePrintInfoSet set = CurveSettingsOf(style);
    EXPECT_EQ(set.bTop[0], 1);
    EXPECT_EQ(set.bTop[1], 0);
    EXPECT_EQ(set.bBottom[2], 0);
    EXPECT_EQ(set.bBottom[3], 1);
    const CurvePrintStyle back = CurveStyleOf(set);
    EXPECT_EQ(back.items, style.items);
    EXPECT_EQ(back.notes, style.notes);
    EXPECT_EQ(back.noteLabels, style.noteLabels);
    EXPECT_EQ(back.titleText, style.titleText);
    EXPECT_EQ(back.leftMargin, 2);
    EXPECT_EQ(back.topMargin, 1);
    EXPECT_TRUE(back.legend);
}

TEST_F(PrintStyleRules, LongTextsAreCutAtAWholeCharacterAndMarginsHeldToTheChoices) {
    struct Case {
        const char* name;
        std::string text;
        size_t storedBytes;
    };
    const Case cases[] = {
        {"63 bytes fit", std::string(63, 'a'), 63},
        {"64 bytes are cut", std::string(64, 'a'), 63},
        {"32 Chinese characters need 64 bytes", Repeat("温", 32), 62},
        {"a half character is never kept", "aa" + Repeat("温", 40), 62},
    };
    // A field holds 63 bytes of GBK before its terminator, and a Chinese character takes two. 32
    // characters need 64 bytes, so 31 stay, which is 62 bytes. "aa" leaves room for 30 more
    // characters, again 62, as the next one would end at byte 64.
    for (const Case& c : cases) {
        CirclePrintStyle style;
        style.noteLabels[0] = c.text;
        const _tagCirclePrintInfoSet set = CircleSettingsOf(style);
        const std::string stored = FieldText(set.Note[0]);
        EXPECT_EQ(platform::Utf8ToGbk(stored).size(), c.storedBytes) << c.name;
        // Compared in UTF-8, where the stored text must be an unchanged beginning of the input.
        EXPECT_EQ(stored, c.text.substr(0, stored.size())) << c.name;
    }
    // Margins outside 0 to 2 move to the nearer end when read: 9 becomes 2 and -4 becomes 0.
    _tagCurvePrintInfoSet wild{};
    wild.LeftMargin = 9;
    wild.TopMargin = -4;
    const CurvePrintStyle style = CurveStyleOf(wild);
    EXPECT_EQ(style.leftMargin, 2);
    EXPECT_EQ(style.topMargin, 0);
}

TEST_F(PrintStyleRules, HeaderTextsAreAskedForTheNotesSwitchedOnAndTheRestStoredEmpty) {
    int bBottom[kPrintNoteCount] = {};
    char labels[kPrintNoteCount][kPrintTextSize] = {};
    _tagPrintInfo stored{};
    for (int i = 0; i < kPrintNoteCount; ++i) {
        WriteFixedText(labels[i], ("备注" + std::to_string(i + 1)).c_str());
        WriteFixedText(stored.Info[i], ("旧" + std::to_string(i + 1)).c_str());
    }
    EXPECT_FALSE(AsksForPrintInfo(bBottom));
    EXPECT_TRUE(PrintInfoRows(bBottom, labels, stored).empty());
    bBottom[2] = 1;
    bBottom[6] = 1;
    EXPECT_TRUE(AsksForPrintInfo(bBottom));
    // Rows exist just for the notes switched on, so a row's position differs from its note number:
    // rows 0 and 1 stand for notes 2 and 6.
    std::vector<PrintInfoRow> rows = PrintInfoRows(bBottom, labels, stored);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].note, 2);
    EXPECT_EQ(rows[0].caption, "备注3");
    EXPECT_EQ(rows[0].text, "旧3");
    EXPECT_EQ(rows[1].caption, "备注7");
    rows[1].text = "新的文字";
    const _tagPrintInfo info = PrintInfoOf(rows);
    for (int i = 0; i < kPrintNoteCount; ++i) {
        const std::string text = FieldText(info.Info[i]);
        // Notes without a row come back empty even though the stored record had a text for them,
        // such as "旧1" for note 0.
        EXPECT_EQ(text, i == 2 ? "旧3" : i == 6 ? "新的文字" : "") << i;
    }
}

}  // namespace
}  // namespace views::print

// The one lookup of resource texts: registered tables, a language library's
// table first, a table sharing a text refused, and the whole table listed.
#include "text/resource_texts.h"

#include <gtest/gtest.h>

namespace {

using app_text::DialogEntry;
using app_text::MenuEntry;
using app_text::StringEntry;

constexpr TavericResourceEntry kViews[] = {
    StringEntry(3001, "曲线"),
    MenuEntry(3001, "曲线(&C)"),  // a menu item may share its number with a string
    DialogEntry(500, 0, "显示设置"),
    DialogEntry(500, 1, "确定"),
};
constexpr TavericResourceEntry kTools[] = {
    StringEntry(3101, "统计"), DialogEntry(501, 1, "确定"),  // another dialog's control 1
};
// String 3102 is new, but control 1 of dialog 500 is already in kViews. The new row is there to
// show whether a refusal leaves anything behind.
constexpr TavericResourceEntry kClashing[] = {
    StringEntry(3102, "新的"),
    DialogEntry(500, 1, "好"),
};
// Both rows have the same kind and id, so this table clashes with itself.
constexpr TavericResourceEntry kTwice[] = {
    StringEntry(3201, "一"),
    StringEntry(3201, "二"),
};
constexpr app_text::TextTable kViewsTable{"views", kViews};
constexpr app_text::TextTable kToolsTable{"tools", kTools};

// Stands in for a language library: it returns its rows and writes their number through count. The
// rows are static so that the pointer outlives the call, and the count is a literal that must be
// changed together with the rows.
const TavericResourceEntry* LanguageTable(int* count) {
    static const TavericResourceEntry entries[] = {
        StringEntry(3001, "曲綫"),
        {kTavericResourceString, 0, 3101, nullptr},  // no text: the registered one stays
        DialogEntry(501, 1, "確定"),
    };
    *count = 3;
    return entries;
}

// The two tables are registered once for the suite, whereas the language table is set by a test
// and removed after it, so its texts cannot leak into the next one.
class ResourceTexts : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(app_text::RegisterTextTable(kViewsTable));
        ASSERT_TRUE(app_text::RegisterTextTable(kToolsTable));
    }
    void TearDown() override { app_text::UseLanguageResourceTable(nullptr); }
};

TEST_F(ResourceTexts, RegisteredTablesAnswerByKindDialogAndId) {
    EXPECT_EQ(app_text::LoadString(3001), "曲线");
    EXPECT_EQ(app_text::MenuText(3001), "曲线(&C)");
    EXPECT_EQ(app_text::DialogText(500, 0), "显示设置");
    EXPECT_EQ(app_text::DialogText(501, 1), "确定");
    EXPECT_EQ(app_text::LoadString(3101), "统计");
    // A miss gives an empty string, whether the id is unknown or a known control number is asked
    // for in an unknown dialog.
    EXPECT_EQ(app_text::LoadString(9999), "");
    EXPECT_EQ(app_text::DialogText(502, 1), "");
}

TEST_F(ResourceTexts, TableSharingATextIsRefusedWhole) {
    EXPECT_FALSE(app_text::RegisterTextTable({"clashing", kClashing}));
    EXPECT_EQ(app_text::LoadString(3102), "") << "nothing of a refused table is added";
    EXPECT_EQ(app_text::DialogText(500, 1), "确定");
    EXPECT_FALSE(app_text::RegisterTextTable({"twice", kTwice}));
    // A repeated registration is told apart from a clash: every text of kViewsTable is already
    // present, yet the call succeeds.
    EXPECT_TRUE(app_text::RegisterTextTable(kViewsTable)) << "the same table again changes nothing";

    // The check works on the tables passed in, so the two refused ones can be examined here. Each
    // line names both holders of the shared text, and a table that repeats itself is named twice.
    const app_text::TextTable tables[] = {kViewsTable, kToolsTable, {"clashing", kClashing}, {"twice", kTwice}};
    EXPECT_EQ(app_text::SharedTexts(tables),
              (std::vector<std::string>{"dialog 500 control 1: views and clashing", "string 3201: twice and twice"}));
}

TEST_F(ResourceTexts, LanguageLibraryIsAskedFirst) {
    app_text::UseLanguageResourceTable(&LanguageTable);
    EXPECT_EQ(app_text::LoadString(3001), "曲綫");
    EXPECT_EQ(app_text::MenuText(3001), "曲线(&C)") << "the library has the string, not the menu item";
    EXPECT_EQ(app_text::DialogText(501, 1), "確定");
    EXPECT_EQ(app_text::DialogText(500, 1), "确定");
    EXPECT_EQ(app_text::LoadString(3101), "统计");
    app_text::UseLanguageResourceTable(nullptr);
    EXPECT_EQ(app_text::LoadString(3001), "曲线");
}

TEST_F(ResourceTexts, WholeTableIsListedAndALanguageTableCheckedAgainstIt) {
    const std::vector<TavericResourceEntry> all = app_text::SimplifiedTexts();
    // Four rows from kViews and two from kTools; rows of a refused table would raise the count.
    ASSERT_EQ(all.size(), 6u);
    // By kind, dialog and id.
    EXPECT_STREQ(all[0].text, "曲线");
    EXPECT_STREQ(all[1].text, "统计");
    EXPECT_STREQ(all[2].text, "曲线(&C)");
    EXPECT_STREQ(all[3].text, "显示设置");
    EXPECT_STREQ(all[5].text, "确定");
    // Control 1 of dialogs 500 and 501 has the same text, so only the dialog number tells which
    // row came last.
    EXPECT_EQ(all[5].dialog, 501);

    int count = 0;
    const TavericResourceEntry* language = LanguageTable(&count);
    std::vector<std::string> missing;
    for (const TavericResourceEntry& e : app_text::TextsMissingFrom({language, static_cast<size_t>(count)})) {
        missing.push_back(e.text);
    }
    // The language table covers string 3001 and control 1 of dialog 501, which leaves four of the
    // six texts.
    EXPECT_EQ(missing, (std::vector<std::string>{"统计", "曲线(&C)", "显示设置", "确定"}))
        << "an entry without a text does not count";
}

// A placeholder without an argument stays as it is, an argument without a placeholder is dropped,
// and a lone percent sign is plain text.
TEST(FormatText, FillsInOrder) {
    EXPECT_EQ(app_text::FormatText("%s: %s", {"a", "b"}), "a: b");
    EXPECT_EQ(app_text::FormatText("%s and %s", {"one"}), "one and %s");
    EXPECT_EQ(app_text::FormatText("100%", {"x"}), "100%");
}

}  // namespace

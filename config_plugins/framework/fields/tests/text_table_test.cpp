// A family's text table over the base table it chains to: its own texts and
// lists first, the base's for every id it has not, and the table check sees
// the chain as one table of one language; a table's message with its places
// filled in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table_check.h"
#include "text_table.h"

namespace {

constexpr std::string_view kBaseItems[] = {"Black", "White"};
constexpr std::string_view kOwnItems[] = {"White", "Black"};
constexpr cfg::TextEntry kBaseTexts[] = {{1, "Channel"}, {2, "Alias"}};
constexpr cfg::ListEntry kBaseLists[] = {{10, kBaseItems}, {11, kBaseItems}};
constexpr cfg::TextTable kBase{cfg::PluginLanguage::kEnglish, kBaseTexts, kBaseLists};

constexpr cfg::TextEntry kOwnTexts[] = {{2, "Name"}, {3, "Loop"}};
constexpr cfg::ListEntry kOwnLists[] = {{11, kOwnItems}};
constexpr cfg::TextTable kFamily{cfg::PluginLanguage::kEnglish, kOwnTexts, kOwnLists, &kBase};

TEST(TextTables, AnIdOfTheFamilyTakesThePlaceOfTheBasesAndTheRestComesFromTheBase) {
    const struct {
        int id;
        std::string_view text;
        bool has;
    } texts[] = {{1, "Channel", true}, {2, "Name", true}, {3, "Loop", true}, {4, "", false}};
    for (const auto& c : texts) {
        EXPECT_EQ(kFamily.Text(c.id), c.text) << c.id;
        EXPECT_EQ(kFamily.HasText(c.id), c.has) << c.id;
    }
    EXPECT_EQ(kFamily.List(10).front(), "Black");
    EXPECT_EQ(kFamily.List(11).front(), "White");
    EXPECT_TRUE(kFamily.HasList(10));
    EXPECT_FALSE(kFamily.HasList(12));
    EXPECT_TRUE(kFamily.List(12).empty());
    // The base itself knows nothing of the family.
    EXPECT_EQ(kBase.Text(2), "Alias");
    EXPECT_FALSE(kBase.HasText(3));
}

struct ChainedPage {};
constexpr cfg::Control<ChainedPage> kChainedRows[] = {
    {.id = 1, .kind = cfg::ControlKind::Combo, .label = 1, .field = {.show = cfg::Show::Option, .optionsId = 10}}};

TEST(TextTables, TheCheckFollowsTheChainAndWantsOneLanguageThroughout) {
    constexpr cfg::TextEntry kChinese[] = {{1, "通道"}};
    constexpr cfg::ListEntry kChineseLists[] = {{10, kBaseItems}};
    const cfg::TextTable chineseBase{cfg::PluginLanguage::kChinese, kChinese, kChineseLists};
    const cfg::TextTable chinese{cfg::PluginLanguage::kChinese, {}, {}, &chineseBase};
    const cfg::PluginTables tables{"Chained", {{0, 3, cfg::ControlsOf<ChainedPage>(kChainedRows), {8}}}};
    EXPECT_EQ(cfg::CheckTables(tables, kFamily, chinese),
              std::vector<std::string>{"Chained page 0 control 0: text 3 missing in Chinese"});
    // A Chinese table chained to an English base is no Chinese build.
    const cfg::TextTable mixed{cfg::PluginLanguage::kChinese, kChinese, kChineseLists, &kBase};
    EXPECT_EQ(cfg::CheckTables(tables, kFamily, mixed).front(),
              "Chained: the text tables are not the English and the Chinese one");
}

TEST(Filled, PutsEachValueInItsPlace) {
    struct Case {
        const char* pattern;
        std::initializer_list<std::string_view> values;
        const char* expected;
    };
    const Case cases[] = {
        {"%2 of %1", {"channels", "16"}, "16 of channels"},
        {"%1%1", {"ab"}, "abab"},
        {"100% %1", {"x"}, "100% x"},     // a percent sign that is no place
        {"%3 stays", {"a"}, "%3 stays"},  // a place without a value
        {"%1", {"%2"}, "%2"},             // a value is not filled again
        {"ends in %", {}, "ends in %"},
    };
    for (const Case& c : cases) EXPECT_EQ(cfg::Filled(c.pattern, c.values), c.expected) << c.pattern;
}

}  // namespace

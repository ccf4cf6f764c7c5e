// The export's rules as tables: what a request may ask, column titles made
// unique on their final text, the raw codes of invalid values and the names
// of the further files.
#include <gtest/gtest.h>

#include "tools/export/export_rules.h"
#include "tools/export/export_texts.h"
#include "views/dialogs/dialog_texts.h"
#include "views/model/view_texts.h"

namespace export_test {
namespace {

using namespace sheet_export;

// The tables are registered once for the suite, because the rules under test return text numbers
// and build titles without the data manager fixture.
class Rules : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(app_text::RegisterTextTable(ExportTexts()));
        ASSERT_TRUE(app_text::RegisterTextTable(views::ViewTexts()));
        ASSERT_TRUE(app_text::RegisterTextTable(views::dialogs::ViewDialogTexts()));
    }
};

// The result is 0 for a request that may run, otherwise the number of the message to show. Each
// refused case breaks one rule: 1600 to 1500 lies within the file's 1000 to 2000, so the order of
// the two times is the sole reason left.
TEST_F(Rules, RequestsAreCheckedInOrder) {
    _tagDevConfig config{};
    config.FirstTime = 1000;
    config.LastTime = 2000;
    config.RecordInterval = 10;
    const struct {
        int64_t start, end;
        int multiplier;
        uint32_t interval;
        int expected;
    } cases[] = {
        {1000, 2000, 1, 10, 0},
        {1500, 1500, 1, 10, 0},  // one record
        {1600, 1500, 1, 10, views::dialogs::kTextStartAfterEnd},
        {999, 1500, 1, 10, views::dialogs::kTextStartOutOfRange},
        {1000, 2001, 1, 10, views::dialogs::kTextEndOutOfRange},
        {1000, 2000, 0, 10, views::dialogs::kTextFilterStep},
        {1000, 2000, -3, 10, views::dialogs::kTextFilterStep},
        {1000, 2000, 1, 0, kTextNoRecordInterval},  // a step of no seconds never ends
    };
    for (const auto& c : cases) {
        // The interval belongs to the file's configuration and not to the request, so it is set
        // anew for each case.
        config.RecordInterval = c.interval;
        const ExportRequest request{.start = c.start, .end = c.end, .intervalMultiplier = c.multiplier};
        EXPECT_EQ(CheckRequest(config, request), c.expected) << c.start << ".." << c.end << " x" << c.multiplier;
    }
}

// The last argument is the channel's index from 0, so a channel with index 2 and a blank name
// becomes number 3. The substitute is used when the unit is missing too; with a unit, "(℃)" alone
// is title enough. Dots, brackets and slashes turn into underscores.
TEST_F(Rules, ColumnTitles) {
    EXPECT_EQ(ColumnText("温度", "℃", 0), "温度(℃)");
    EXPECT_EQ(ColumnText("  T", "℃", 0), "T(℃)");
    EXPECT_EQ(ColumnText("", "℃", 4), "(℃)");
    EXPECT_EQ(ColumnText("   ", "", 2), "通道 3");
    EXPECT_EQ(ColumnText("a.b[1]", "m/s", 0), "a_b_1_(m_s)");

    // The first holder of a text keeps it, and later ones take the lowest suffix that is free in
    // the whole list. In the fourth case "T(℃)_1" is already a channel's own title, so the second
    // "T(℃)" moves on to "T(℃)_2".
    const struct {
        std::vector<std::string> texts, titles;
    } cases[] = {
        {{"T(℃)", "T(℃)", "P"}, {"T(℃)", "T(℃)_1", "P"}},
        {{"T(℃)", "T(℃)", "T(℃)"}, {"T(℃)", "T(℃)_1", "T(℃)_2"}},
        // A channel named like another's suffixed title.
        {{"T(℃)", "T(℃)_1", "T(℃)"}, {"T(℃)", "T(℃)_1", "T(℃)_2"}},
        {{"T(℃)_1", "T(℃)", "T(℃)"}, {"T(℃)_1", "T(℃)", "T(℃)_2"}},
        {{"A", "B"}, {"A", "B"}},
    };
    for (const auto& c : cases) EXPECT_EQ(UniqueTitles(c.texts), c.titles);
}

// A text passes unchanged, with its decimals and exponent, if the whole of it is a finite number.
// A trailing letter, a leading blank or an overflow such as 1e999 gives the same code as "-.--",
// while "NONE" and "##.#" have codes of their own.
TEST_F(Rules, NumberCellsCarryTheRawCodesOfInvalidValues) {
    const struct {
        const char* shown;
        const char* written;
    } cases[] = {
        {"12.5", "12.5"},   {"0.00", "0.00"},    {"-0.00", "-0.00"}, {"1.0E+05", "1.0E+05"}, {"-.--", "-32640"},
        {"NONE", "-31098"}, {"##.#", "-30327"},  {"", "-32640"},     {"nan", "-32640"},      {"inf", "-32640"},
        {"-inf", "-32640"}, {"12.5x", "-32640"}, {" 12", "-32640"},  {"1e999", "-32640"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberCellText(c.shown), c.written) << '"' << c.shown << '"';
}

// File 0 keeps the chosen path. The number goes before a final ".xlsx" in either case of letters;
// an ".xlsx" in a folder name or before ".bak" does not count, and the number is then put at the
// very end.
TEST_F(Rules, FurtherFilesReplaceOnlyTheFinalExtension) {
    const struct {
        const char* chosen;
        uint64_t k;
        const char* expected;
    } cases[] = {
        {"/d/out.xlsx", 0, "/d/out.xlsx"},           {"/d/out.xlsx", 1, "/d/out_1.xlsx"},
        {"/d/out.XLSX", 12, "/d/out_12.XLSX"},       {"/d/a.xlsx.d/out.xlsx", 1, "/d/a.xlsx.d/out_1.xlsx"},
        {"/d/a.xlsx.d/out", 2, "/d/a.xlsx.d/out_2"}, {"/d/out.xlsx.bak", 1, "/d/out.xlsx.bak_1"},
        {"/d/v1.2.xlsx", 3, "/d/v1.2_3.xlsx"},
    };
    for (const auto& c : cases) EXPECT_EQ(PartFilePath(c.chosen, c.k), c.expected) << c.chosen << " " << c.k;
}

// Two types for the running number and the time come before those of the channels, so 2 channels
// give 4 entries. In the text format the running number is text as well.
TEST_F(Rules, HeaderTypesFollowTheFormat) {
    EXPECT_EQ(HeaderTypes(DataFormat::Numbers, 2), (std::vector<std::string>{"SHORT", "TEXT", "FLOAT", "FLOAT"}));
    EXPECT_EQ(HeaderTypes(DataFormat::Texts, 1), (std::vector<std::string>{"TEXT", "TEXT", "TEXT"}));
}

}  // namespace
}  // namespace export_test

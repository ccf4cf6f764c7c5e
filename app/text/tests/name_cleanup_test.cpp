/*
 * Tests the name functions and WideToAnsiBuffer against tables of inputs and expected results.
 * Sheet names are checked twice: once against exact texts and once by asking libxlsxwriter whether
 * it accepts them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <xlsxwriter.h>

#include "platform/codepage.h"
#include "text/ansi_buffer.h"
#include "text/name_cleanup.h"

namespace {

// Counts copies, not bytes, so a single Chinese character repeated 40 times is 40 characters but
// 120 bytes of UTF-8.
std::string Repeat(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += text;
    return result;
}

TEST(ExcelSafeName, ReplacesWhatSpreadsheetsRefuseAndCuts) {
    // Two letters, 14 pairs and one more character make 31. In the last case 30 letters, an
    // apostrophe and a "b" make 32: the cut drops the "b", and the apostrophe left at the end must
    // become '_'.
    const struct {
        std::string name;
        std::string safe;
    } cases[] = {
        {"T1.[a]?", "T1__a__"},
        {R"(a`b!c:d*e/f\g)", "a_b_c_d_e_f_g"},
        {R"(say "hi" now)", "say 'hi' now"},
        {R"(say "hi")", "say 'hi_"},
        {"通道1 温度(℃)", "通道1 温度(℃)"},
        {Repeat("a", 31), Repeat("a", 31)},
        {Repeat("a", 40), Repeat("a", 31)},
        // 31 characters, not 31 bytes, and never half a character.
        {Repeat("温", 40), Repeat("温", 31)},
        {"AB" + Repeat("温度", 20), "AB" + Repeat("温度", 14) + "温"},
        // A sheet name neither starts nor ends with an apostrophe, and is never empty.
        {"", "_"},
        {"'quoted'", "_quoted_"},
        {R"("Kessel 2")", "_Kessel 2_"},
        {"'", "_"},
        {"it's", "it's"},
        {Repeat("a", 30) + "'b", Repeat("a", 30) + "_"},
    };
    for (const auto& c : cases) EXPECT_EQ(app_text::MakeExcelSafeName(c.name), c.safe) << c.name;
}

// The spreadsheet writer's own rule for sheet names takes every name made safe.
TEST(ExcelSafeName, SpreadsheetWriterAcceptsEveryResult) {
    // The validation call needs a workbook, as it also refuses names already used in it. No sheet
    // is added, so two inputs may give the same safe name.
    lxw_workbook* workbook = workbook_new((testing::TempDir() + "/names.xlsx").c_str());
    ASSERT_NE(workbook, nullptr);
    const std::string names[] = {
        "",
        "'",
        "''",
        "'a",
        "a'",
        R"("a")",
        "[Sheet]",
        "a:b*c?d/e\\f",
        "History?",
        Repeat("温", 40),
        Repeat("a", 30) + "'" + "b",
        "'" + Repeat("b", 40),
        std::string(1, '\''),
        "x'y",
        "   ",
        "a.b!c`d",
    };
    for (const std::string& name : names) {
        const std::string safe = app_text::MakeExcelSafeName(name);
        EXPECT_EQ(workbook_validate_sheet_name(workbook, safe.c_str()), LXW_NO_ERROR)
            << "[" << name << "] -> [" << safe << "]";
    }
    // Always reached once the workbook exists, since a failed EXPECT does not leave the test; it
    // also frees the workbook.
    workbook_close(workbook);
}

TEST(FileExtension, TextAfterTheLastDotOfTheFileName) {
    EXPECT_EQ(app_text::GetFileExtension("a.b.HNV"), "HNV");
    EXPECT_EQ(app_text::GetFileExtension("/data/UPLOAD@1.tmx"), "tmx");
    EXPECT_EQ(app_text::GetFileExtension("noextension"), "");
    EXPECT_EQ(app_text::GetFileExtension("/data.old/noextension"), "");
    EXPECT_EQ(app_text::GetFileExtension("ends."), "");
    EXPECT_EQ(app_text::GetFileExtension(""), "");
}

// The text takes 5 bytes with its zero, and the size must be larger than that: 6 copies and
// returns 5, while 5 copies nothing and returns 0.
TEST(AnsiBuffer, CopiesOnlyWhatIsShorterThanTheBuffer) {
    const std::string gbk = platform::Utf8ToGbk("温度");  // 4 bytes
    const struct {
        int size;
        int result;
    } cases[] = {{7, 5}, {6, 5}, {5, 0} /* exactly as long as text and zero */, {4, 0}, {0, 0}, {-1, 0}};
    for (const auto& c : cases) {
        char buffer[8];
        // The filler shows which bytes were written. The buffer is larger than any size passed, so
        // buffer[5] can be checked in each case to prove that nothing lands behind the zero.
        std::memset(buffer, 0x7F, sizeof buffer);
        EXPECT_EQ(app_text::WideToAnsiBuffer("温度", buffer, c.size), c.result) << c.size;
        if (c.result > 0) {
            EXPECT_EQ(std::string(buffer, 5), gbk + '\0') << c.size;
        } else {
            EXPECT_EQ(buffer[0], '\x7F') << "nothing copied, size " << c.size;
        }
        EXPECT_EQ(buffer[5], '\x7F') << c.size;
    }
    char one[1] = {'\x7F'};
    // Empty text still needs its zero byte, so size 1 is refused and size 2 returns 1.
    EXPECT_EQ(app_text::WideToAnsiBuffer("", one, 1), 0);
    char two[2] = {'\x7F', '\x7F'};
    EXPECT_EQ(app_text::WideToAnsiBuffer("", two, 2), 1);
    EXPECT_EQ(two[0], '\0');
}

}  // namespace

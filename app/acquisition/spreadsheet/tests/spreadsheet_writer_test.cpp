// Workbooks written by the table writer and read back by openpyxl: sheet
// names, column names, numbers as numbers and texts as strings; the file
// appears under its name only when it is complete.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "acquisition/spreadsheet/spreadsheet_texts.h"
#include "acquisition/spreadsheet/spreadsheet_writer.h"
#include "file_size_limit.h"
#include "run_python.h"
#include "temp_folder.h"

namespace spreadsheet_test {
namespace {

namespace fs = std::filesystem;
using spreadsheet::CDhExcel;

// One line with the sheet names, then per sheet one line per row: each cell
// as [openpyxl's data type, value].
constexpr const char* kReadWorkbook = R"(import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
print(json.dumps(book.sheetnames, ensure_ascii=False))
for sheet in book.worksheets:
    for row in sheet.iter_rows():
        print(json.dumps([[c.data_type, c.value] for c in row], ensure_ascii=False))
)";

// Runs the script above on the workbook and returns its output split at line ends: element 0 is
// the JSON list of sheet names, then comes one element per row, sheet after sheet. A failed run is
// recorded by EXPECT, not ASSERT, so the caller still gets the lines there are and its own
// comparison fails too.
std::vector<std::string> ReadWithOpenpyxl(const std::string& path) {
    const testing_support::PythonResult result = testing_support::RunPython(kReadWorkbook, {path});
    EXPECT_EQ(result.exitCode, 0) << "openpyxl could not read " << path;
    std::vector<std::string> lines;
    std::istringstream in(result.output);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Names are sorted because directory_iterator gives no fixed order. Whatever lies in the folder is
// listed, so a temporary workbook left beside the target shows up here as an extra name.
std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// googletest builds a new fixture object for each test, so each starts with its own TempFolder
// object. The text table is registered in the constructor, before a writer can fail, because
// ErrorText() is compared with the Chinese wording. The file name holds a space, quotes and
// non-ASCII letters on purpose, so each test also exercises such a path.
class WriterTest : public ::testing::Test {
protected:
    WriterTest() { app_text::RegisterTextTable(spreadsheet::SpreadsheetTexts()); }
    std::string path() const { return folder_.path() + "/导出 'A'.xlsx"; }
    const std::string& folder() const { return folder_.path(); }

private:
    testing_support::TempFolder folder_{"spreadsheet"};
};

TEST_F(WriterTest, TablesReadBackWithNamesHeaderAndCellTypes) {
    CDhExcel excel;
    ASSERT_TRUE(excel.Open(path())) << excel.ErrorText();
    // Types pair with columns by position, and "float" and "text" are in small letters to check
    // that case does not matter. "Mixed" has no brackets and must come through unchanged, while
    // the inner quotes of the fourth name must survive the removal of its brackets.
    ASSERT_TRUE(excel.CreateTable("sheet1", {"[编号]", "[时间]", "[温度(°C)]", "[O'Brien 's' 流量]", "Mixed"},
                                  {"SHORT", "TEXT", "FLOAT", "float", "text"}));
    // The last column is text, so "1.50" must stay a string with its final zero; as a number it
    // would come back as 1.5.
    ASSERT_TRUE(excel.InsertRow({"1", "2024-01-02 03:04:05", "12.5", "-32640", "1.50"}));
    ASSERT_TRUE(excel.InsertRow({"2", "12:00", "-.--", "", "O'Brien said \"hi\"); DROP"}));
    // "nan" parses as a floating-point value but is not finite, so it stays a string in its FLOAT
    // column, while "1e3" becomes the number 1000. The blank in " 7" is kept because that column
    // is text.
    ASSERT_TRUE(excel.InsertRow({"3", "", "1e3", "nan", " 7"}));
    ASSERT_TRUE(excel.InsertRow({"4"}));  // the rest empty
    // Two types for one column are accepted: the surplus one is ignored. In the sheet name ".",
    // "[", "]" and "?" each become "_", which turns "T1.[a]?" into "T1__a__".
    ASSERT_TRUE(excel.CreateTable("T1.[a]?", {"[A]"}, {"TEXT", "TEXT"}));
    ASSERT_TRUE(excel.InsertRow({"x"}));
    ASSERT_TRUE(excel.Close()) << excel.ErrorText();

    EXPECT_EQ(ReadWithOpenpyxl(path()),
              (std::vector<std::string>{
                  R"x(["sheet1", "T1__a__"])x",
                  R"x([["s", "编号"], ["s", "时间"], ["s", "温度(°C)"], ["s", "O'Brien 's' 流量"], ["s", "Mixed"]])x",
                  R"x([["n", 1], ["s", "2024-01-02 03:04:05"], ["n", 12.5], ["n", -32640], ["s", "1.50"]])x",
                  R"x([["n", 2], ["s", "12:00"], ["s", "-.--"], ["n", null], ["s", "O'Brien said \"hi\"); DROP"]])x",
                  R"x([["n", 3], ["n", null], ["n", 1000], ["s", "nan"], ["s", " 7"]])x",
                  R"x([["n", 4], ["n", null], ["n", null], ["n", null], ["n", null]])x",
                  R"x([["s", "A"]])x",
                  R"x([["s", "x"]])x",
              }));
    EXPECT_EQ(Listing(folder()), (std::vector<std::string>{"导出 'A'.xlsx"}));
    // Others may read it as they read any new file of this user.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // The mask can be read only by setting it, hence the two umask calls above. With a mask of 022
    // the file must have mode 0644; a temporary file created as 0600 and merely renamed would fail
    // here.
    EXPECT_EQ(static_cast<mode_t>(fs::status(path()).permissions()), 0666 & ~mask);
}

TEST_F(WriterTest, TheFileAppearsOnlyWhenComplete) {
    // The stream is a temporary object, closed at the end of this statement, so the old content is
    // on disk before a writer opens the same path.
    std::ofstream(path()) << "an older export";
    {
        // The inner block makes the destructor run before the folder is listed. The single name
        // expected below shows both that the older file is still there and that the temporary
        // workbook is gone.
        CDhExcel excel;
        ASSERT_TRUE(excel.Open(path()));
        ASSERT_TRUE(excel.CreateTable("sheet1", {"[A]"}, {"FLOAT"}));
        ASSERT_TRUE(excel.InsertRow({"1"}));
        // Cancelled: the writer goes without Close.
    }
    EXPECT_EQ(Listing(folder()), (std::vector<std::string>{"导出 'A'.xlsx"}));
    std::ifstream old(path());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "an older export");

    CDhExcel excel;
    ASSERT_TRUE(excel.Open(path()));
    ASSERT_TRUE(excel.CreateTable("sheet1", {"[A]"}, {"FLOAT"}));
    ASSERT_TRUE(excel.InsertRow({"2"}));
    ASSERT_TRUE(excel.Close());
    // The last line is the data row of the new workbook; the value 2 tells it from the cancelled
    // one, which held 1.
    EXPECT_EQ(ReadWithOpenpyxl(path()).back(), R"x([["n", 2]])x");
    EXPECT_EQ(Listing(folder()), (std::vector<std::string>{"导出 'A'.xlsx"}));
}

TEST_F(WriterTest, FailuresSayWhyAndLeaveNoFile) {
    struct Case {
        const char* what;
        std::function<bool(CDhExcel&)> step;
    };
    // Each step runs on a fresh workbook that already has "sheet1" with two columns, and must fail
    // by itself. The 40000 characters exceed the 32767 that an Excel cell can hold.
    const Case cases[] = {
        {"more values than columns",
         [](CDhExcel& x) {
             return x.InsertRow({"1", "2", "3"});
         }},
        {"a sheet name used twice", [](CDhExcel& x) { return x.CreateTable("sheet1", {"[A]"}, {"TEXT"}); }},
        {"fewer types than columns",
         [](CDhExcel& x) {
             return x.CreateTable("sheet2", {"[A]", "[B]"}, {"TEXT"});
         }},
        {"no columns", [](CDhExcel& x) { return x.CreateTable("sheet2", {}, {}); }},
        {"a text too long for a cell", [](CDhExcel& x) { return x.InsertRow({std::string(40000, 'x')}); }},
    };
    for (const Case& c : cases) {
        CDhExcel excel;
        ASSERT_TRUE(excel.Open(path()));
        ASSERT_TRUE(excel.CreateTable("sheet1", {"[A]", "[B]"}, {"TEXT", "FLOAT"}));
        EXPECT_FALSE(c.step(excel)) << c.what;
        EXPECT_FALSE(excel.ErrorText().empty()) << c.what;
        // One failed call ends the whole workbook: the writer is closed at once, later calls
        // return false, and Close cannot bring out a file that lacks the refused row.
        EXPECT_FALSE(excel.IsOpen()) << c.what;
        // Nothing more goes in, and nothing comes out.
        EXPECT_FALSE(excel.InsertRow({"1"})) << c.what;
        EXPECT_FALSE(excel.Close()) << c.what;
        EXPECT_TRUE(Listing(folder()).empty()) << c.what;
    }

    CDhExcel excel;
    // A missing folder is reported by Open itself, before a row has been produced for nothing.
    EXPECT_FALSE(excel.Open(folder() + "/missing/out.xlsx"));
    EXPECT_NE(excel.ErrorText().find("missing/out.xlsx"), std::string::npos) << excel.ErrorText();
}

// A disk that fills up while the workbook is written: the user reads the file
// and the system's reason, and no half file is left. The file-size limit of
// the process stands in for the full disk (the write fails the same way).
TEST_F(WriterTest, AFileTheSystemWillNotTakeSaysTheSystemsReason) {
    // Starts as true so that the test passes only when a row or Close is refused. If Open or
    // CreateTable failed under the limit, it would stay true and the check below would fail.
    bool written = true;
    CDhExcel excel;
    {
        const testing_support::FileSizeLimit full(16 * 1024);
        if (excel.Open(path()) && excel.CreateTable("sheet1", {"[A]", "[B]"}, {"TEXT", "FLOAT"})) {
            // Texts that do not compress, so that the workbook itself outgrows the limit.
            uint64_t state = 88172645463325252u;
            // Four numbers of up to 20 digits make nearly 80 digits a row, about 1.5 million in
            // 20000 rows, far above the 16384 bytes allowed even after compression. The loop ends
            // at the first refused row.
            for (int row = 0; row < 20000 && written; ++row) {
                std::string text;
                for (int k = 0; k < 4; ++k) {
                    state ^= state << 13, state ^= state >> 7, state ^= state << 17;
                    text += std::to_string(state);
                }
                written = excel.InsertRow({text, std::to_string(row)});
            }
            // Output can wait in buffers, so the refusal may come as late as Close; either place
            // must give the same message.
            if (written) written = excel.Close();
        }
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(excel.ErrorText(), "Excel导出失败，无法写入文件 " + path() + "：文件过大");
    EXPECT_TRUE(Listing(folder()).empty());
}

TEST_F(WriterTest, LongTablesAreCutIntoSheetsByTheCaller) {
    // As the history export does it: a new sheet every 65534 data rows.
    constexpr int kRows = 70000;
    constexpr int kSheetRows = 65534;
    CDhExcel excel;
    ASSERT_TRUE(excel.Open(path()));
    for (int r = 1; r <= kRows; ++r) {
        // True for r = 1 and r = 65535. The sheet number is r / 65534 + 1, which gives 1 and 2.
        // The new table needs no Close: later rows simply go to the latest sheet.
        if (r % kSheetRows == 1) {
            ASSERT_TRUE(excel.CreateTable("sheet" + std::to_string(r / kSheetRows + 1), {"[编号]", "[时间]", "[值]"},
                                          {"SHORT", "TEXT", "FLOAT"}));
        }
        // A fraction of .25 is exact in binary, so the values print back without rounding digits.
        ASSERT_TRUE(excel.InsertRow({std::to_string(r), "t" + std::to_string(r), std::to_string(r) + ".25"}));
    }
    ASSERT_TRUE(excel.Close());

    const testing_support::PythonResult result = testing_support::RunPython(
        R"(import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1], read_only=True)
for sheet in book.worksheets:
    rows = list(sheet.values)
    print(sheet.title, len(rows), rows[1], rows[-1])
)",
        {path()});
    // Sheet 1 has 65534 data rows and the header, 65535 in all; sheet 2 has the other 4466 and its
    // header, 4467. Since rows[0] is the header, rows[1] is the first data row.
    EXPECT_EQ(result.output,
              "sheet1 65535 (1, 't1', 1.25) (65534, 't65534', 65534.25)\n"
              "sheet2 4467 (65535, 't65535', 65535.25) (70000, 't70000', 70000.25)\n");
}

}  // namespace
}  // namespace spreadsheet_test

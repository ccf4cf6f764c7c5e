// The report table in a workbook, read back with openpyxl: captions on every
// sheet, every cell kept as the text the list shows, sheets of 65534 rows,
// and nothing under the target's name unless the workbook is complete.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "run_python.h"
#include "temp_folder.h"
#include "tools/accumulation/accumulation_texts.h"
#include "tools/accumulation/report_export.h"

namespace accumulation {
namespace {

namespace fs = std::filesystem;

// Every sheet as "title rows", then each row's cells as "type:value" joined by
// tabs ("-" for an empty cell).
std::string ReadBack(const std::string& path) {
    const testing_support::PythonResult result = testing_support::RunPython(R"(import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
for sheet in book.worksheets:
    print(sheet.title, sheet.max_row)
    for row in sheet.iter_rows():
        print("\t".join("-" if c.value is None else c.data_type + ":" + str(c.value) for c in row))
)",
                                                                            {path});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return result.output;
}

class ReportExport : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(app_text::RegisterTextTable(AccumulationTexts())); }
    std::string Path(const std::string& name) const { return folder.path() + "/" + name; }
    testing_support::TempFolder folder{"accumulation export"};
    std::atomic<bool> cancel{false};
};

ReportTable SmallTable() {
    ReportTable table;
    table.columns = {{"日期", 80}, {"8点-16点", 100}, {"16点-0点", 100}, {"0点-8点", 100}};
    table.rows = {{"通道1", "", "", ""},
                  {"2026-03-28", "", "1.50", "-0.25"},
                  {"2026-03-29", "1.50", "", "007"},
                  {"合计", "3.25", "", ""},
                  {"", "", "", ""}};
    return table;
}

TEST_F(ReportExport, TheWorkbookHoldsTheTableAsTextExactlyAsShown) {
    const std::string path = Path("一号泵站.xlsx");
    ASSERT_EQ(WriteReportWorkbook(SmallTable(), path, cancel).status, ExportStatus::Written);
    EXPECT_EQ(ReadBack(path),
              "sheet1 5\n"
              "s:日期\ts:8点-16点\ts:16点-0点\ts:0点-8点\n"
              "s:通道1\t-\t-\t-\n"
              "s:2026-03-28\t-\ts:1.50\ts:-0.25\n"
              "s:2026-03-29\ts:1.50\t-\ts:007\n"
              "s:合计\ts:3.25\t-\t-\n");
    // The closing empty row holds no cell to keep. An empty table: the captions only.
    ReportTable empty;
    empty.columns = SmallTable().columns;
    ASSERT_EQ(WriteReportWorkbook(empty, Path("empty.xlsx"), cancel).status, ExportStatus::Written);
    EXPECT_EQ(ReadBack(Path("empty.xlsx")), "sheet1 1\ns:日期\ts:8点-16点\ts:16点-0点\ts:0点-8点\n");
}

TEST_F(ReportExport, ALongTableGoesOnInASecondSheetWithItsOwnCaptions) {
    // Sheets of 650 rows stand in for 65534, which takes a minute under the
    // sanitizers: 700 rows give a second sheet starting with list row 651.
    ReportTable table;
    table.columns = {{"日期", 75}, {"2026-03", 60}};
    for (int i = 0; i < 700; ++i) table.rows.push_back({std::to_string(i + 1), std::to_string(i % 7) + ".00"});
    const std::string path = Path("long.xlsx");
    size_t reported = 0;
    ASSERT_EQ(WriteReportWorkbook(
                  table, path, cancel, [&](size_t done) { reported = done; }, 650)
                  .status,
              ExportStatus::Written);
    EXPECT_EQ(reported, 700u);
    const testing_support::PythonResult result = testing_support::RunPython(R"(import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1], read_only=True)
for sheet in book.worksheets:
    rows = list(sheet.values)
    print(sheet.title, len(rows), rows[0], rows[1], rows[-1])
)",
                                                                            {path});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output,
              "sheet1 651 ('日期', '2026-03') ('1', '0.00') ('650', '5.00')\n"
              "sheet2 51 ('日期', '2026-03') ('651', '6.00') ('700', '6.00')\n");
}

TEST_F(ReportExport, ACancelledOrFailedExportLeavesNothingUnderTheName) {
    const std::string path = Path("kept.xlsx");
    std::ofstream(path) << "an older workbook";
    cancel = true;
    EXPECT_EQ(WriteReportWorkbook(SmallTable(), path, cancel).status, ExportStatus::Cancelled);
    cancel = false;
    std::ifstream older(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(older), {}), "an older workbook");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1)
        << "no temporary file is left beside it";

    const ExportResult failed = WriteReportWorkbook(SmallTable(), Path("missing/folder.xlsx"), cancel);
    EXPECT_EQ(failed.status, ExportStatus::Failed);
    EXPECT_NE(failed.errorText.find("Excel导出失败！"), std::string::npos) << failed.errorText;
    EXPECT_FALSE(fs::exists(Path("missing")));
}

TEST_F(ReportExport, TheDefaultNameIsTheAliasMadeSafeForAFileName) {
    EXPECT_EQ(DefaultWorkbookName("一号泵站"), "一号泵站.xlsx");
    EXPECT_EQ(DefaultWorkbookName("A/B:C*D"), "A-B-C D.xlsx");
    EXPECT_EQ(DefaultWorkbookName("  line\x01 2 "), "line 2.xlsx");
    EXPECT_EQ(DefaultWorkbookName(""), "未命名.xlsx");
    EXPECT_EQ(DefaultWorkbookName(".."), "未命名.xlsx");
}

}  // namespace
}  // namespace accumulation

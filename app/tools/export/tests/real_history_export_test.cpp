// A real history file exported: uploaded from the simulated Y8BS574 through
// its family analyzer, saved and opened again as the program opens a file,
// then exported in both formats. openpyxl reads both workbooks and checks them
// against each other: every number is the value its text shows, or the raw
// code of the invalid text.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "acquisition/spreadsheet/spreadsheet_texts.h"
#include "family_bench.h"
#include "run_python.h"
#include "temp_folder.h"
#include "tools/export/export_texts.h"
#include "tools/export/history_export.h"
#include "views/dialogs/dialog_texts.h"
#include "views/model/view_texts.h"

namespace export_test {
namespace {

using namespace plotparse_test;
using namespace sheet_export;

constexpr int kRecordSeconds = 60;
constexpr int kRecords = 40;

TEST(RealHistoryExport, NumbersAndTextsOfARealFileAgree) {
    for (const app_text::TextTable& table :
         {ExportTexts(), spreadsheet::SpreadsheetTexts(), views::ViewTexts(), views::dialogs::ViewDialogTexts()}) {
        ASSERT_TRUE(app_text::RegisterTextTable(table)) << table.owner;
    }
    UseFixedTimeZone();
    InstalledFamilies families;
    const std::string path = UploadedHistoryFile(families, "Y8BS574", kRecords, kRecordSeconds, "boiler.VGY");
    const auto data = families.NewManager();
    ASSERT_TRUE(data->OpenFile(path)) << path;
    const _tagDevConfig& config = *data->Config();
    // The file for trying the program by hand.
    std::filesystem::create_directories(TAVERIC_TEST_ARTIFACT_DIR);
    std::filesystem::copy_file(path, std::string(TAVERIC_TEST_ARTIFACT_DIR) + "/boiler.VGY",
                               std::filesystem::copy_options::overwrite_existing);

    testing_support::TempFolder out("real-export");
    std::atomic<bool> cancel{false};
    for (const DataFormat format : {DataFormat::Numbers, DataFormat::Texts}) {
        const ExportRequest request{.start = config.FirstTime, .end = config.LastTime, .format = format};
        ASSERT_EQ(CheckRequest(config, request), 0);
        const ExportPlan plan = MakePlan(*data, request);
        ASSERT_EQ(plan.rowCount, static_cast<uint64_t>(kRecords));
        ASSERT_FALSE(plan.columns.empty());
        const std::string name = out.path() + (format == DataFormat::Numbers ? "/numbers.xlsx" : "/texts.xlsx");
        const ExportOutcome outcome = RunExport(*data, plan, name, cancel);
        ASSERT_EQ(outcome.status, ExportStatus::Written) << outcome.errorText;
    }

    const testing_support::PythonResult result = testing_support::RunPython(
        R"(import sys, openpyxl
codes = {"-.--": -32640, "NONE": -31098, "##.#": -30327, "": -32640, None: -32640}
numbers = list(openpyxl.load_workbook(sys.argv[1]).active.values)
texts = list(openpyxl.load_workbook(sys.argv[2]).active.values)
assert numbers[0] == texts[0], (numbers[0], texts[0])
assert len(numbers) == len(texts) == int(sys.argv[3]) + 1, len(numbers)
valid = 0
for n, (a, b) in enumerate(zip(numbers[1:], texts[1:]), 1):
    assert a[0] == n and b[0] == str(n), (a[0], b[0])
    assert a[1] == b[1], (a[1], b[1])
    for x, t in zip(a[2:], b[2:]):
        if t in codes:
            assert x == codes[t], (n, x, t)
        else:
            assert isinstance(x, (int, float)) and x == float(t), (n, x, t)
            valid += 1
print(len(numbers[0]), valid > 0)
)",
        {out.path() + "/numbers.xlsx", out.path() + "/texts.xlsx", std::to_string(kRecords)});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output, std::to_string(2 + MakePlan(*data, {}).columns.size()) + " True\n");
}

}  // namespace
}  // namespace export_test

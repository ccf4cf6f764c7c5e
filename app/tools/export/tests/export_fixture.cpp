/*
 * Builds the fake history behind the export tests and reads the resulting workbooks back. The
 * channel table and the value function belong together: the first sets names, units, states and
 * decimals, the second computes a value from the record's index, so a test can work out any cell
 * without stored data. Workbooks are read by a Python script, independently of the writer under
 * test, and its printed lines are what the tests compare.
 */
#include "export_fixture.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "acquisition/spreadsheet/spreadsheet_texts.h"
#include "fixed_text.h"
#include "run_python.h"
#include "text/common_texts.h"
#include "tools/export/export_texts.h"
#include "views/dialogs/dialog_texts.h"

namespace export_test {

using views_test::kFirst;
using views_test::kInterval;
using views_test::kLast;

// " T" and "T" differ as names but give the same title once blanks are trimmed, which forces the
// suffix; the last channel has neither name nor unit and needs a substitute title.
void FillExportChannels(_tagDevConfig& config) {
    config.FirstTime = kFirst;
    config.LastTime = kLast;
    config.RecordInterval = kInterval;
    config.ChannelCount = 6;
    const struct {
        const char* name;
        const char* unit;
        uint8_t state;
        uint8_t dot;
    } channels[] = {{"温度", "℃", kChannelShown, 1},      {"压力", "MPa", kChannelShown, 2},
                    {"流量", "", kChannelHidden, 1},      {" T", "℃", kChannelShown, 1},
                    {"T", "℃", kListOnlyChannelShown, 1}, {"", "", kChannelShown, 0}};
    for (int i = 0; i < 6; ++i) {
        _tagChnlInfo& c = config.Chnl[i];
        WriteFixedText(c.Name, channels[i].name);
        WriteFixedText(c.Unit, channels[i].unit);
        c.State = channels[i].state;
        c.Dot = channels[i].dot;
        c.RangeHi = 100;
    }
}

// A time outside the range or between two records has no value, so a run that steps wrongly shows
// up as missing cells. For kFirst + 30 the index k is 3: channel 0 gives 1.5 and channel 1 an
// overflow.
int ExportChannelValues(int, double* value, double*, int channel, uint64_t time) {
    const auto t = static_cast<int64_t>(time);
    if (t < kFirst || t > kLast || (t - kFirst) % kInterval != 0) return kValueNone;
    const int64_t k = (t - kFirst) / kInterval;
    switch (channel) {
        case 0: *value = static_cast<double>(k) / 2; return kValueValid;
        case 1: {
            // The value is set to 1.25 for the invalid states too, so an export that ignored the
            // state would write 1.25 and fail the comparison.
            static constexpr int kStates[] = {kValueValid, kValueMissing, kValueNoneMarked, kValueOverflow, kValueNone};
            *value = 1.25;
            return kStates[k % 5];
        }
        case 2:
        case 3:
        case 4: *value = 0; return kValueValid;
        case 5: *value = static_cast<double>(-k); return kValueValid;
        default: return kValueNone;
    }
}

void ExportTest::SetUp() {
    ChartTest::SetUp();
    // Strings are looked up by number, so the tables must be registered before a test loads a
    // title or message.
    for (const app_text::TextTable& table : {app_text::CommonTexts(), views::dialogs::ViewDialogTexts(),
                                             sheet_export::ExportTexts(), spreadsheet::SpreadsheetTexts()}) {
        ASSERT_TRUE(app_text::RegisterTextTable(table)) << table.owner;
    }
}

std::vector<std::string> ExportTest::Listing() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
        names.push_back(entry.path().filename().string());
    }
    // The directory iterator promises no order; sorting makes the list comparable.
    std::sort(names.begin(), names.end());
    return names;
}

// JSON escapes line breaks inside strings, so a sheet stays on one line and splitting the output
// by lines is exact. Non-ASCII titles are left readable rather than escaped.
std::vector<std::string> ReadSheets(const std::string& path) {
    const testing_support::PythonResult result = testing_support::RunPython(R"(import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
for sheet in book.worksheets:
    rows = [[[c.data_type, c.value] for c in row] for row in sheet.iter_rows()]
    print(json.dumps([sheet.title, rows], ensure_ascii=False))
)",
                                                                            {path});
    EXPECT_EQ(result.exitCode, 0) << "openpyxl could not read " << path;
    std::vector<std::string> lines;
    std::istringstream in(result.output);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The row count includes the header, and index 1 is the first data row. A sheet with a header
// alone makes the script fail, which the exit code check reports.
std::string SummariseSheets(const std::string& path) {
    const testing_support::PythonResult result = testing_support::RunPython(R"(import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1], read_only=True)
for sheet in book.worksheets:
    rows = list(sheet.values)
    print(sheet.title, len(rows), repr(rows[1][0]), repr(rows[-1][0]))
)",
                                                                            {path});
    EXPECT_EQ(result.exitCode, 0) << "openpyxl could not read " << path;
    return result.output;
}

}  // namespace export_test

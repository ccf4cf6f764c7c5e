// The export run over the fake history file with lowered row limits: several
// sheets and several files, read back with openpyxl; short ranges, steps,
// running numbers past 16 bits, cancel and writer failures.
#include <filesystem>
#include <sstream>

#include "export_fixture.h"
#include "text/date_time_text.h"
#include "tools/export/history_export.h"

namespace export_test {
namespace {

using namespace sheet_export;
using views_test::kFirst;
using views_test::kInterval;

// The hidden channel 2 has no column. The titles of channels 3 and 4 collide, so the second takes
// "_1", and the nameless channel with index 5 counts as number 6.
constexpr const char* kHeader =
    R"x([["s", "编号"], ["s", "时间"], ["s", "温度(℃)"], ["s", "压力(MPa)"], ["s", "T(℃)"], ["s", "T(℃)_1"], ["s", "通道 6"]])x";

// What record k of the fake file gives as a row numbered n, in the number
// format, written independently of the export's own rules.
std::string NumberRow(uint64_t n, int64_t k) {
    // Cells are compared as Python prints them, so whole halves are expected without decimals:
    // record 4 gives 2 and record 3 gives 1.5.
    std::ostringstream row;
    const std::string half = k % 2 == 0 ? std::to_string(k / 2) : std::to_string(k / 2) + ".5";
    // Indexed by k mod 5 like the states of the fake channel 1. A missing value and no value at
    // all share the code -32640, so it stands here twice.
    static const char* const kPressure[] = {"1.25", "-32640", "-31098", "-30327", "-32640"};
    row << R"([["n", )" << n << R"(], ["s", ")" << app_text::FormatDateTimeText(kFirst + k * kInterval, false)
        << R"("], ["n", )" << half << R"(], ["n", )" << kPressure[k % 5] << R"(], ["n", 0], ["n", 0], ["n", )"
        << (k == 0 ? "0" : "-" + std::to_string(k)) << "]]";
    return row.str();
}

// The sheet line of ReadSheets: its name, the header and rows numbered from
// `first` for records from `k`.
std::string NumberSheet(const std::string& name, uint64_t first, int64_t k, int rows) {
    // The running number and the record index advance together but start apart, because a range
    // may begin after the file's first record. The final brackets close the list of rows and the
    // line itself.
    std::string line = R"([")" + name + R"(", [)" + kHeader;
    for (int r = 0; r < rows; ++r) line += ", " + NumberRow(first + r, k + r);
    return line + "]]";
}

// The request is checked first, so a plan is made from one that the export's own rules accept. A
// function returning a value cannot use the ASSERT macros, hence EXPECT.
ExportPlan PlanFor(const acquisition::CDataManager& data, int64_t start, int64_t end, int multiplier,
                   DataFormat format) {
    const ExportRequest request{.start = start, .end = end, .intervalMultiplier = multiplier, .format = format};
    EXPECT_EQ(CheckRequest(*data.Config(), request), 0);
    return MakePlan(data, request);
}

TEST_F(ExportTest, LongExportsAreCutIntoSheetsAndFiles) {
    const auto data = OpenExportFile();
    std::atomic<bool> cancel{false};
    std::vector<uint64_t> progress;
    // 17 rows from record 3: files of 7 rows, sheets of 3.
    const ExportPlan plan = PlanFor(*data, kFirst + 30, kFirst + 30 + 16 * kInterval, 1, DataFormat::Numbers);
    // 16 steps between start and end make 17 rows, since both ends are included.
    ASSERT_EQ(plan.rowCount, 17u);
    // The braces set 3 rows per sheet and 7 per file, in the order of the fields of ExportLimits.
    const ExportOutcome outcome = RunExport(*data, plan, Path("长 export.xlsx"), cancel,
                                            [&](uint64_t done) { progress.push_back(done); }, {3, 7});
    ASSERT_EQ(outcome.status, ExportStatus::Written) << outcome.errorText;
    EXPECT_EQ(outcome.rows, 17u);
    EXPECT_EQ(outcome.files,
              (std::vector<std::string>{Path("长 export.xlsx"), Path("长 export_1.xlsx"), Path("长 export_2.xlsx")}));
    EXPECT_EQ(Listing(), (std::vector<std::string>{"长 export.xlsx", "长 export_1.xlsx", "长 export_2.xlsx"}));
    // 17 calls ending with 17 show that progress is told per row and counts on across the three
    // files.
    EXPECT_EQ(progress.size(), 17u);
    EXPECT_EQ(progress.back(), 17u);

    // 7 rows at 3 per sheet split into 3, 3 and 1. The first row is record 3, so the sheets begin
    // at records 3, 6 and 9.
    EXPECT_EQ(ReadSheets(Path("长 export.xlsx")),
              (std::vector<std::string>{NumberSheet("sheet1", 1, 3, 3), NumberSheet("sheet2", 4, 6, 3),
                                        NumberSheet("sheet3", 7, 9, 1)}));
    // The sheet names start again at sheet1 in the second file, while the running number goes on
    // at 8, which is record 3 + 7 = 10.
    EXPECT_EQ(ReadSheets(Path("长 export_1.xlsx")),
              (std::vector<std::string>{NumberSheet("sheet1", 8, 10, 3), NumberSheet("sheet2", 11, 13, 3),
                                        NumberSheet("sheet3", 14, 16, 1)}));
    // 17 - 14 leaves 3 rows, exactly one full sheet; no empty second sheet may follow it.
    EXPECT_EQ(ReadSheets(Path("长 export_2.xlsx")), (std::vector<std::string>{NumberSheet("sheet1", 15, 17, 3)}));
    // The first row, written out once by hand.
    EXPECT_NE(
        ReadSheets(Path("长 export.xlsx"))
            .front()
            .find(
                R"([["n", 1], ["s", "2023-11-14 22:13:50"], ["n", 1.5], ["n", -30327], ["n", 0], ["n", 0], ["n", -3]])"),
        std::string::npos);
}

TEST_F(ExportTest, TextFormatWritesTheShownTexts) {
    const auto data = OpenExportFile();
    std::atomic<bool> cancel{false};
    // Five records in a row take channel 1 once through its five states. The default limits keep
    // them in one sheet.
    const ExportPlan plan = PlanFor(*data, kFirst, kFirst + 4 * kInterval, 1, DataFormat::Texts);
    const ExportOutcome outcome = RunExport(*data, plan, Path("t.xlsx"), cancel);
    ASSERT_EQ(outcome.status, ExportStatus::Written) << outcome.errorText;
    const std::vector<std::string> sheets = ReadSheets(Path("t.xlsx"));
    ASSERT_EQ(sheets.size(), 1u);
    // The last state has an empty text, which openpyxl reads back as a cell without a value and of
    // type "n", although the column is a text column.
    const char* const pressure[] = {R"(["s", "1.25"])", R"(["s", "-.--"])", R"(["s", "NONE"])", R"(["s", "##.#"])",
                                    R"(["n", null])"};
    // Unlike the number format, the shown texts keep the channel's decimals: record 2 gives "1.0"
    // and the zero channels "0.0". Channel 5 has no decimals, and its record 0 must read "0" and
    // not "-0".
    for (int k = 0; k < 5; ++k) {
        const std::string row = R"([["s", ")" + std::to_string(k + 1) + R"("], ["s", ")" +
                                app_text::FormatDateTimeText(kFirst + k * kInterval, false) + R"("], ["s", ")" +
                                (k % 2 ? std::to_string(k / 2) + ".5" : std::to_string(k / 2) + ".0") + R"("], )" +
                                pressure[k] + R"(, ["s", "0.0"], ["s", "0.0"], ["s", ")" +
                                (k ? "-" + std::to_string(k) : std::string("0")) + R"("]])";
        EXPECT_NE(sheets[0].find(row), std::string::npos) << row << "\n" << sheets[0];
    }
}

// The row count is the whole steps that fit between start and end, plus one. For 0 to 45 at every
// 20 s that is 2 + 1 = 3, the last row at 40; for 0 to 19 the first row is the one row.
TEST_F(ExportTest, ShortRangesAndStepsWriteEveryRowUpToTheEnd) {
    const auto data = OpenExportFile();
    const struct {
        int64_t start, end;
        int multiplier;
        int rows;
        int64_t lastTime;
    } cases[] = {
        {kFirst + 50, kFirst + 50, 1, 1, kFirst + 50},  // one record
        {kFirst + 50, kFirst + 60, 1, 2, kFirst + 60},  // two records
        {kFirst, kFirst + 45, 2, 3, kFirst + 40},       // every 20 s, the last before the end
        {kFirst, kFirst + 19, 2, 1, kFirst},           {views_test::kLast, views_test::kLast, 7, 1, views_test::kLast},
    };
    for (const auto& c : cases) {
        std::atomic<bool> cancel{false};
        // Successive cases write to the same path, so a finished export also has to replace the
        // workbook already there.
        const ExportPlan plan = PlanFor(*data, c.start, c.end, c.multiplier, DataFormat::Numbers);
        const ExportOutcome outcome = RunExport(*data, plan, Path("short.xlsx"), cancel);
        ASSERT_EQ(outcome.status, ExportStatus::Written) << outcome.errorText;
        EXPECT_EQ(outcome.rows, static_cast<uint64_t>(c.rows));
        const std::vector<std::string> sheets = ReadSheets(Path("short.xlsx"));
        ASSERT_EQ(sheets.size(), 1u);
        const std::string last = R"([["n", )" + std::to_string(c.rows) + R"(], ["s", ")" +
                                 app_text::FormatDateTimeText(c.lastTime, false) + R"("])";
        EXPECT_NE(sheets[0].find(last), std::string::npos) << c.start << ".." << c.end << "\n" << sheets[0];
        // Two opening brackets before "n" occur at the start of a row and not at its other cells,
        // so this looks for a row numbered one too high and cannot hit a channel value.
        EXPECT_EQ(sheets[0].find(R"([["n", )" + std::to_string(c.rows + 1) + "]"), std::string::npos);
    }
}

// The header type of the running number is "SHORT" in the number format, yet numbers above 32767
// must come back whole. 33000 records, one a second, with a single channel get past that limit.
TEST_F(ExportTest, RunningNumbersPast16BitsAreNumbers) {
    constexpr int kLong = 33000;
    const auto data = Open(
        [](_tagDevConfig& config) {
            config.FirstTime = kFirst;
            // The last record lies at kFirst + 32999, as the first one is counted too.
            config.LastTime = kFirst + kLong - 1;
            config.RecordInterval = 1;
            config.ChannelCount = 1;
            config.Chnl[0].State = kChannelShown;
        },
        [](int, double* value, double*, int, uint64_t time) {
            *value = static_cast<double>(time - kFirst);
            return kValueValid;
        });
    std::atomic<bool> cancel{false};
    const ExportPlan plan = PlanFor(*data, kFirst, kFirst + kLong - 1, 1, DataFormat::Numbers);
    // A file limit above the row count keeps everything in one workbook, and 30000 rows per sheet
    // put the numbers past 32767 into the second sheet.
    const ExportOutcome outcome = RunExport(*data, plan, Path("long.xlsx"), cancel, {}, {30000, 1000000});
    ASSERT_EQ(outcome.status, ExportStatus::Written) << outcome.errorText;
    // The counts include the header, so 30000 and 3000 rows show as 30001 and 3001. Python would
    // print a text in quotes, so the bare 33000 also shows that the cell is a number.
    EXPECT_EQ(SummariseSheets(Path("long.xlsx")), "sheet1 30001 1 30000\nsheet2 3001 30001 33000\n");
}

// Cancelling from the progress call makes the moment exact, with no second thread or timing
// involved.
TEST_F(ExportTest, CancelKeepsFinishedFilesAndLeavesNoHalfFile) {
    const auto data = OpenExportFile();
    std::atomic<bool> cancel{false};
    const ExportPlan plan = PlanFor(*data, kFirst, kFirst + 16 * kInterval, 1, DataFormat::Numbers);
    const ExportOutcome outcome = RunExport(*data, plan, Path("c.xlsx"), cancel,
                                            [&](uint64_t done) {
                                                // Row 10 is the third row of the second file. The
                                                // flag is read before row 11 is written, so that
                                                // file is given up half full and the first one, rows
                                                // 1 to 7, stays.
                                                if (done == 10) cancel = true;
                                            },
                                            {3, 7});
    EXPECT_EQ(outcome.status, ExportStatus::Cancelled);
    EXPECT_EQ(outcome.files, std::vector<std::string>{Path("c.xlsx")});
    EXPECT_EQ(Listing(), std::vector<std::string>{"c.xlsx"});
    // The file kept is complete: its 7 rows fill the three sheets of 3, 3 and 1.
    EXPECT_EQ(ReadSheets(Path("c.xlsx")).size(), 3u);
}

TEST_F(ExportTest, WriterFailuresAreReportedNeverAsWritten) {
    const auto data = OpenExportFile();
    std::atomic<bool> cancel{false};
    const ExportPlan plan = PlanFor(*data, kFirst, kFirst + 16 * kInterval, 1, DataFormat::Numbers);

    // The folder "missing" does not exist, so the first file already fails. The message must carry
    // the path, so the user can see which file it was.
    ExportOutcome outcome = RunExport(*data, plan, Path("missing/x.xlsx"), cancel, {}, {3, 7});
    EXPECT_EQ(outcome.status, ExportStatus::Failed);
    EXPECT_NE(outcome.errorText.find("missing/x.xlsx"), std::string::npos) << outcome.errorText;
    EXPECT_TRUE(outcome.files.empty());
    EXPECT_TRUE(Listing().empty());

    // The second file cannot be put in place: the first stays, nothing else.
    std::filesystem::create_directory(Path("f_1.xlsx"));
    // A folder now has the name of the second file. The first file, "f.xlsx", is free to be
    // written, so the failure comes in the middle of the run.
    outcome = RunExport(*data, plan, Path("f.xlsx"), cancel, {}, {3, 7});
    EXPECT_EQ(outcome.status, ExportStatus::Failed);
    EXPECT_FALSE(outcome.errorText.empty());
    EXPECT_EQ(outcome.files, std::vector<std::string>{Path("f.xlsx")});
    // The rows reported are those of the first file alone, to agree with the list of files in
    // place.
    EXPECT_EQ(outcome.rows, 7u);
    // The second name listed is the folder made above; a temporary file left behind would appear
    // here as a third entry.
    EXPECT_EQ(Listing(), (std::vector<std::string>{"f.xlsx", "f_1.xlsx"}));
    // The folder must also still be empty, which shows that nothing was written into it instead.
    EXPECT_TRUE(std::filesystem::is_empty(Path("f_1.xlsx")));
}

}  // namespace
}  // namespace export_test

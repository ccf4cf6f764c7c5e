/*
 * Cuts the rows of a plan into as many workbooks and sheets as the limits require. One running
 * number drives the run: it gives the time of a row, ends the outer loop and is not reset between
 * files, while a second counter restarts in each file and decides when a new sheet begins. One
 * outcome object is carried through and returned at every exit; a file and its rows enter it once
 * that file has closed, so a failed or cancelled run still reports the files finished before.
 */
#include "tools/export/history_export.h"

#include "acquisition/spreadsheet/spreadsheet_writer.h"
#include "text/date_time_text.h"
#include "tools/export/export_texts.h"

namespace sheet_export {
namespace {

// The outcome comes in filled and goes out with its files and rows untouched, so the caller still
// learns which files were finished.
ExportOutcome Failed(ExportOutcome outcome, const std::string& reason) {
    outcome.status = ExportStatus::Failed;
    outcome.errorText = ExportString(kTextFailed) + "\n" + reason;
    return outcome;
}

}  // namespace

ExportOutcome RunExport(const acquisition::CDataManager& data, const ExportPlan& plan, const std::string& chosenPath,
                        const std::atomic<bool>& cancel, const ExportProgress& progress, const ExportLimits& limits) {
    ExportOutcome outcome;
    // A zero rowsPerSheet would divide by zero below, and a zero rowsPerFile would open files
    // without end, since the running number would never advance.
    if (plan.step <= 0 || plan.rowCount == 0 || limits.rowsPerSheet == 0 || limits.rowsPerFile == 0) {
        return Failed(std::move(outcome), ExportString(kTextNoRecordInterval));
    }
    const std::vector<std::string> names = HeaderNames(plan);
    const std::vector<std::string> types = HeaderTypes(plan.request.format, plan.columns.size());
    const bool numbers = plan.request.format == DataFormat::Numbers;
    std::vector<std::string> row(names.size());
    uint64_t number = 1;  // the running number, across files
    for (uint64_t file = 0; number <= plan.rowCount; ++file) {
        spreadsheet::CDhExcel excel;
        const std::string path = PartFilePath(chosenPath, file);
        if (!excel.Open(path)) return Failed(std::move(outcome), excel.ErrorText());
        for (uint64_t n = 1; n <= limits.rowsPerFile && number <= plan.rowCount; ++n, ++number) {
            // With 3 rows per sheet, n = 1, 4 and 7 start sheet1, sheet2 and sheet3.
            if ((n - 1) % limits.rowsPerSheet == 0) {
                const std::string sheet = "sheet" + std::to_string((n - 1) / limits.rowsPerSheet + 1);
                if (!excel.CreateTable(sheet, names, types)) return Failed(std::move(outcome), excel.ErrorText());
            }
            // Relaxed order is enough because the flag publishes no other data.
            if (cancel.load(std::memory_order_relaxed)) {
                excel.Abort();
                outcome.status = ExportStatus::Cancelled;
                return outcome;
            }
            // The running number starts at 1, so row 1 lies at the start itself and row 17 at
            // start + 16 steps.
            const int64_t time = plan.request.start + static_cast<int64_t>(number - 1) * plan.step;
            row[0] = std::to_string(number);
            row[1] = app_text::FormatDateTimeText(time, false);
            for (size_t c = 0; c < plan.columns.size(); ++c) {
                std::string text =
                    data.GetChannelValueText(nullptr, plan.columns[c].channel, static_cast<uint64_t>(time));
                row[c + 2] = numbers ? NumberCellText(text) : std::move(text);
            }
            if (!excel.InsertRow(row)) return Failed(std::move(outcome), excel.ErrorText());
            if (progress) progress(number);
        }
        // The number already stands one past the last row written: after a first file of 7 rows it
        // is 8, which gives 7 rows.
        if (!excel.Close()) return Failed(std::move(outcome), excel.ErrorText());
        outcome.files.push_back(path);
        outcome.rows = number - 1;
    }
    outcome.status = ExportStatus::Written;
    return outcome;
}

}  // namespace sheet_export

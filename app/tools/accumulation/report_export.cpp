/*
 * Writes a report table to a workbook row by row, starting a new sheet whenever the current one is
 * full. It stops at the first failure or when the cancel flag is set, and both ways abort the
 * writer. A second function derives a usable file name from an alias.
 */
#include "tools/accumulation/report_export.h"

#include <algorithm>

#include "acquisition/spreadsheet/spreadsheet_writer.h"
#include "text/regional_patterns.h"
#include "tools/accumulation/accumulation_texts.h"

namespace accumulation {
namespace {

// The reason is fetched before Abort, so that aborting cannot disturb it.
ExportResult Failed(spreadsheet::CDhExcel& writer) {
    std::string reason = writer.ErrorText();
    writer.Abort();
    return {ExportStatus::Failed, AccumulationString(kTextExportFailed) + "\n" + reason};
}

}  // namespace

ExportResult WriteReportWorkbook(const ReportTable& table, const std::string& path, const std::atomic<bool>& cancel,
                                 const ExportProgress& progress, size_t rowsPerSheet) {
    // Zero would make the remainder below divide by zero.
    rowsPerSheet = std::max<size_t>(rowsPerSheet, 1);
    // Enclosed, so that the writer takes every caption as it stands.
    std::vector<std::string> names;
    for (const ReportColumn& column : table.columns) names.push_back("[" + column.caption + "]");
    const std::vector<std::string> types(names.size(), "TEXT");

    spreadsheet::CDhExcel writer;
    if (!writer.Open(path)) return Failed(writer);
    // The loop creates sheets as it meets rows, so an empty table needs its sheet here.
    if (table.rows.empty() && !writer.CreateTable("sheet1", names, types)) return Failed(writer);
    for (size_t i = 0; i < table.rows.size(); ++i) {
        if (cancel) {
            writer.Abort();
            return {ExportStatus::Cancelled, {}};
        }
        // With 3 rows per sheet, rows 0, 3 and 6 open sheet1, sheet2 and sheet3.
        if (i % rowsPerSheet == 0 &&
            !writer.CreateTable("sheet" + std::to_string(i / rowsPerSheet + 1), names, types)) {
            return Failed(writer);
        }
        if (!writer.InsertRow(table.rows[i])) return Failed(writer);
        if (progress) progress(i + 1);
    }
    if (!writer.Close()) return Failed(writer);
    return {ExportStatus::Written, {}};
}

std::string DefaultWorkbookName(const std::string& alias) {
    std::string name = app_text::MakeFileSafe(alias);
    // Control characters of a damaged alias and blanks at either end go too.
    name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }),
               name.end());
    const size_t first = name.find_first_not_of(' ');
    name = first == std::string::npos ? std::string() : name.substr(first, name.find_last_not_of(' ') - first + 1);
    // "." and ".." name directories, so they are replaced like an empty name.
    if (name.empty() || name == "." || name == "..") name = AccumulationString(kTextUntitled);
    return name + ".xlsx";
}

}  // namespace accumulation

#pragma once
// The report table into a workbook, exactly as the list shows it: every cell
// as text (a value such as "1.50" stays text), the captions on the first row
// of each sheet and at most rowsPerSheet table rows under them, in sheets
// "sheet1", "sheet2", ... An empty table gives one sheet with the captions.
//
// The workbook is built beside the target and renamed into place when it is
// complete; a cancelled or failed export leaves nothing under the target's
// name. Runs on any thread: it reads only the table it is given.
#include <atomic>
#include <cstddef>
#include <functional>
#include <string>

#include "tools/accumulation/report_table.h"

namespace accumulation {

inline constexpr size_t kRowsPerSheet = 65534;

enum class ExportStatus { Written, Cancelled, Failed };

struct ExportResult {
    ExportStatus status = ExportStatus::Failed;
    std::string errorText;  // Failed: why
};

// Told the table rows written so far.
using ExportProgress = std::function<void(size_t rowsDone)>;

ExportResult WriteReportWorkbook(const ReportTable& table, const std::string& path, const std::atomic<bool>& cancel,
                                 const ExportProgress& progress = {}, size_t rowsPerSheet = kRowsPerSheet);

// The workbook's default file name: the alias made safe for a file name and
// ".xlsx"; "未命名.xlsx" (untitled) when the alias leaves nothing.
std::string DefaultWorkbookName(const std::string& alias);

}  // namespace accumulation

#pragma once
// The export run: the rows of a plan, from its start every step while the
// time is not past its end, written through the spreadsheet writer. Each row
// is a running number (counting on across files), the record time and the
// value of every planned column. A sheet holds rowsPerSheet rows under its
// header row ("sheet1", "sheet2", ...), a file rowsPerFile rows; the further
// files are named by PartFilePath.
//
// Each file is written under a temporary name and put in place only when it
// is complete: a cancelled or failed run leaves no part of the file it was
// writing, while the files it finished before stay. A failure of the writer
// ends the run with the writer's reason; it is never reported as written.
//
// Runs on any thread: it reads the data manager's analyzer (which a history
// file's views read at the same time) and nothing else of the program.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/export/export_rules.h"

namespace sheet_export {

struct ExportLimits {
    uint64_t rowsPerSheet = 65534;
    uint64_t rowsPerFile = 1296000;
};

enum class ExportStatus { Written, Cancelled, Failed };

struct ExportOutcome {
    ExportStatus status = ExportStatus::Failed;
    std::string errorText;           // Failed: why
    uint64_t rows = 0;               // rows in the files in place
    std::vector<std::string> files;  // the files put in place, in order
};

// Told the rows written so far, after each row.
using ExportProgress = std::function<void(uint64_t rowsDone)>;

ExportOutcome RunExport(const acquisition::CDataManager& data, const ExportPlan& plan, const std::string& chosenPath,
                        const std::atomic<bool>& cancel, const ExportProgress& progress = {},
                        const ExportLimits& limits = {});

}  // namespace sheet_export

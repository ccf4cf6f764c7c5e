#pragma once
// The rules of the spreadsheet export of history data that need no writer:
// what a request may ask, the columns and their names, the cell texts of the
// number format and the names of the further files of a long export.
#include <cstdint>
#include <string>
#include <vector>

#include "acquisition/data_manager.h"

namespace sheet_export {

enum class DataFormat : int { Numbers = 0, Texts = 1 };

// What the user asked for: record times from start to end (both included),
// every intervalMultiplier-th record interval.
struct ExportRequest {
    int64_t start = 0;
    int64_t end = 0;
    int intervalMultiplier = 1;
    DataFormat format = DataFormat::Texts;
};

// The string id of the first thing wrong with the request over this file
// (start after end, start before the first record, end after the last one,
// a step not above 0, a file without a record interval); 0 when it holds.
int CheckRequest(const _tagDevConfig& config, const ExportRequest& request);

// One value column: the channel it shows and its title.
struct ExportColumn {
    int channel = 0;
    std::string title;
};

// Everything a run needs, taken from the file on the thread that owns it, so
// the run reads no block that the user may be editing.
struct ExportPlan {
    ExportRequest request;
    int64_t step = 0;       // seconds between rows
    uint64_t rowCount = 0;  // rows from start while the time is not past end
    std::vector<ExportColumn> columns;
};

// The plan of a request that CheckRequest let pass.
ExportPlan MakePlan(const acquisition::CDataManager& data, const ExportRequest& request);

// A channel's column text before it is made unique: "name(unit)" (the unit
// part only with a unit), leading blanks removed, "通道 N" (N from 1) when
// nothing is left, then made safe for a spreadsheet.
std::string ColumnText(const std::string& name, const std::string& unit, int channel);

// The texts made unique: a text met before gets "_c" with c the count of its
// earlier copies, raised until the result differs from every title already
// given (a channel may be named like another's suffixed title).
std::vector<std::string> UniqueTitles(const std::vector<std::string>& texts);

// The whole header row of a sheet, quoted as "[title]", and the column types.
std::vector<std::string> HeaderNames(const ExportPlan& plan);
std::vector<std::string> HeaderTypes(DataFormat format, size_t valueColumns);

// A value text as the number format writes it: a text that reads as a finite
// number stays as it is; "NONE" and "##.#" become their raw codes -31098 and
// -30327; anything else ("-.--", empty, NaN, infinite, no number) -32640.
std::string NumberCellText(const std::string& valueText);

// The path of the k-th file of an export (k from 0): the chosen path for 0,
// else "_k" put before the file name's final extension when that is "xlsx" in
// any letter case, or behind the name when it has none of that.
std::string PartFilePath(const std::string& chosenPath, uint64_t k);

}  // namespace sheet_export

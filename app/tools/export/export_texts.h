#pragma once
// The texts of the spreadsheet export of history data: its dialog (334) and
// its messages. The range and step messages it shares with the views'
// dialogs are theirs (views/dialogs/dialog_texts.h).
#include <string>

#include "text/resource_texts.h"

namespace sheet_export {

enum ExportStringId : int {
    kTextNumberColumn = 2234,  // "编号"
    kTextTimeColumn = 2235,    // "时间"
    kTextDone = 2236,          // "Excel导出完成！"
    kTextNoRecordInterval = 3140,
    kTextFailed = 3141,  // written before the writer's own reason
    kTextFilesWritten = 3142,
    kTextSaveFilter = 3143,
    kTextDefaultName = 3144,  // "Untitled%1.xlsx"
};

inline constexpr int kDialogExcel = 334;

// Items of the data-format box (1064), in the order of DataFormat, and the
// labels that name no control of their own.
inline constexpr int kLabelNumbers = 3000;
inline constexpr int kLabelTexts = 3001;
inline constexpr int kLabelInterval = 3002;
inline constexpr int kLabelFormat = 3003;
inline constexpr int kLabelRange = 3004;
inline constexpr int kLabelStart = 3005;
inline constexpr int kLabelEnd = 3006;

const app_text::TextTable& ExportTexts();

inline std::string ExportString(int id) { return app_text::LoadString(id); }

}  // namespace sheet_export

/*
 * Holds the export's messages and dialog labels in one constant table, which ExportTexts hands out
 * for registration. The dialog and the export rules look the texts up by id, so the table must be
 * registered before they are used.
 */
#include "tools/export/export_texts.h"

namespace sheet_export {
namespace {

using app_text::DialogEntry;
using app_text::StringEntry;

// Dialog entries are keyed by dialog and control id, with 0 for the title. The %1 in the default
// name must stay, since the file chooser fills it in.
constexpr TavericResourceEntry kEntries[] = {
    StringEntry(kTextNumberColumn, "编号"),
    StringEntry(kTextTimeColumn, "时间"),
    StringEntry(kTextDone, "Excel导出完成！"),
    StringEntry(kTextNoRecordInterval, "文件的记录间隔无效，无法导出！"),
    StringEntry(kTextFailed, "Excel导出失败！"),
    StringEntry(kTextFilesWritten, "已写入的文件："),
    StringEntry(kTextSaveFilter, "Microsoft Excel Sheet(*.xlsx)"),
    StringEntry(kTextDefaultName, "Untitled%1.xlsx"),

    DialogEntry(kDialogExcel, 0, "Excel导出"),
    DialogEntry(kDialogExcel, 1018, "|<-"),
    DialogEntry(kDialogExcel, 1019, "->|"),
    DialogEntry(kDialogExcel, 1058, "Excel导出"),
    DialogEntry(kDialogExcel, 2, "取消"),
    DialogEntry(kDialogExcel, kLabelInterval, "间隔:"),
    DialogEntry(kDialogExcel, kLabelFormat, "数据格式:"),
    DialogEntry(kDialogExcel, kLabelRange, "时间范围:"),
    DialogEntry(kDialogExcel, kLabelStart, "开始时间:"),
    DialogEntry(kDialogExcel, kLabelEnd, "结束时间:"),
    DialogEntry(kDialogExcel, kLabelNumbers, "数值导出"),
    DialogEntry(kDialogExcel, kLabelTexts, "字符导出"),
};

}  // namespace

// The table is static, so the reference stays valid for the whole run.
const app_text::TextTable& ExportTexts() {
    static constexpr app_text::TextTable table{"spreadsheet export", kEntries};
    return table;
}

}  // namespace sheet_export

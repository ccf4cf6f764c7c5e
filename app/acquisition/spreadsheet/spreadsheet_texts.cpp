/*
 * Ties each string id to its message and hands out the table. The first two texts end open,
 * because the writer appends a path, a sheet name or a reason to them; the others stand alone.
 */
#include "acquisition/spreadsheet/spreadsheet_texts.h"

namespace spreadsheet {
namespace {

constexpr TavericResourceEntry kEntries[] = {
    app_text::StringEntry(IDS_XLS_CANNOT_CREATE, "Excel导出失败，无法写入文件 "),
    app_text::StringEntry(IDS_XLS_WRITE_FAILED, "Excel导出失败："),
    app_text::StringEntry(IDS_XLS_NOT_OPEN, "Excel导出失败：工作簿未打开。"),
    app_text::StringEntry(IDS_XLS_BAD_COLUMNS, "Excel导出失败：列名或列类型不符。"),
    app_text::StringEntry(IDS_XLS_TOO_MANY_VALUES, "Excel导出失败：一行的值多于列数。"),
    app_text::StringEntry(IDS_XLS_SHEET_FULL, "Excel导出失败：工作表已满。"),
};

}  // namespace

const app_text::TextTable& SpreadsheetTexts() {
    static constexpr app_text::TextTable table{"spreadsheet writer", kEntries};
    return table;
}

}  // namespace spreadsheet

#include "acquisition/spreadsheet/spreadsheet_texts.h"

namespace spreadsheet {
namespace {

struct Entry {
    int id;
    const char* text;
};

constexpr Entry kEntries[] = {
    {IDS_XLS_CANNOT_CREATE, "Excel导出失败，无法写入文件 "},
    {IDS_XLS_WRITE_FAILED, "Excel导出失败："},
    {IDS_XLS_NOT_OPEN, "Excel导出失败：工作簿未打开。"},
    {IDS_XLS_BAD_COLUMNS, "Excel导出失败：列名或列类型不符。"},
    {IDS_XLS_TOO_MANY_VALUES, "Excel导出失败：一行的值多于列数。"},
    {IDS_XLS_SHEET_FULL, "Excel导出失败：工作表已满。"},
};

}  // namespace

std::string SpreadsheetText(int id) {
    for (const Entry& e : kEntries) {
        if (e.id == id) return e.text;
    }
    return {};
}

}  // namespace spreadsheet

#include "text/common_texts.h"

#include <cstring>

namespace app_text {
namespace {

constexpr TavericResourceEntry kEntries[] = {
    StringEntry(IDS_NOTE, "提示"),
    StringEntry(IDS_ERROR, "错误"),
    StringEntry(IDS_STOP_SINGLE_SAVE, "正在停止实时通讯！是否保存数据？"),
    StringEntry(IDS_STOP_ALL_SAVE, "正在停止所有通讯的设备， 是否保存数据？"),
    StringEntry(IDS_PAGE_NUMBER, "第%d页"),
    StringEntry(IDS_COLUMN_FILE, "文件"),
    StringEntry(IDS_COLUMN_START, "开始时间"),
    StringEntry(IDS_COLUMN_END, "结束时间"),
    StringEntry(IDS_NO_DESKTOP_OPENER, "系统中没有打开文件和文件夹的程序（xdg-open）"),
    StringEntry(IDS_SETTINGS_NOT_WRITTEN, "未能写入%s，设置未保存。原因：%s"),
};

}  // namespace

const TextTable& CommonTexts() {
    static constexpr TextTable table{"common", kEntries};
    return table;
}

std::string SystemErrorText(int error) {
    char buffer[256] = {};
    // The GNU strerror_r returns its text, which need not be the buffer.
    return strerror_r(error, buffer, sizeof buffer);
}

}  // namespace app_text

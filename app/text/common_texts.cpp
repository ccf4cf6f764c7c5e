/*
 * Supplies two text tables, one fixed at compile time and one built from the list of system
 * reasons, and turns an errno into words through the second. The place of a reason in that list
 * ties them together: it sets the string id when the table is built and finds the same id again on
 * lookup.
 */
#include "text/common_texts.h"

#include <vector>

#include "system_reason/system_reason.h"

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

const TextTable& SystemReasonTexts() {
    // Built once, on the first call, and declared before the table made from it.
    static const std::vector<TavericResourceEntry> entries = [] {
        std::vector<TavericResourceEntry> made;
        const auto reasons = system_reason::ChineseReasons();
        // Ids run on from 3700, so place 2 gets 3702.
        for (std::size_t i = 0; i < reasons.size(); ++i)
            made.push_back(StringEntry(IDS_SYSTEM_REASON_FIRST + static_cast<int>(i), reasons[i].simplified));
        return made;
    }();
    static const TextTable table{"system reasons", entries};
    return table;
}

std::string SystemErrorText(int error) {
    return system_reason::ReasonText(error, [](std::size_t place) {
        // A lookup without the program's tables (a test of one subsystem)
        // still says the reason in Chinese.
        const std::string words = LoadString(IDS_SYSTEM_REASON_FIRST + static_cast<int>(place));
        return words.empty() ? std::string(system_reason::ChineseReasons()[place].simplified) : words;
    });
}

}  // namespace app_text

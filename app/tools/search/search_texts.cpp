/*
 * Holds the texts of the file search dialog as one constant table, keyed by string number or by
 * dialog and control number, and hands it out for registration in the shared lookup.
 */
#include "tools/search/search_texts.h"

namespace tools::search {
namespace {

using app_text::DialogEntry;
using app_text::StringEntry;

// A reworded progress text must keep %s before %d.
constexpr TavericResourceEntry kEntries[] = {
    StringEntry(kTextEnterText, "请输入搜索内容！"),
    StringEntry(kTextFolderMissing, "文件路径不存在，请检查并重新输入！"),
    StringEntry(kTextColumnTags, "文件标记"),
    StringEntry(kTextSearching, "正在搜索：%s\n已检查 %d 个文件"),

    DialogEntry(kDialogSearch, 0, "搜索"),
    DialogEntry(kDialogSearch, kLabelType, "类型:"),
    DialogEntry(kDialogSearch, kLabelText, "内容:"),
    DialogEntry(kDialogSearch, kLabelFolder, "路径:"),
    DialogEntry(kDialogSearch, 1112, "..."),
    DialogEntry(kDialogSearch, 1113, "搜索"),
    DialogEntry(kDialogSearch, 1102, "打开"),
};

}  // namespace

const app_text::TextTable& SearchTexts() {
    static const app_text::TextTable table{"file search", kEntries};
    return table;
}

}  // namespace tools::search

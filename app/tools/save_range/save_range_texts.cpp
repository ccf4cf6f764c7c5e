/*
 * Ties the text numbers of the range-saving tool to their Chinese wording in one constant table.
 * Messages and the menu command are keyed by one number, dialog texts by dialog and control, with
 * control 0 as the caption.
 */
#include "save_range_texts.h"

#include "text/common_texts.h"

namespace save_range {
namespace {

using app_text::DialogEntry;
using app_text::MenuEntry;
using app_text::StringEntry;

constexpr TavericResourceEntry kEntries[] = {
    StringEntry(kTextSaved, "保存成功"),
    MenuEntry(kCmdSaveRangeAs, "另存为(&A)..."),
    StringEntry(kTextNoInterval, "该文件的记录间隔无效（不大于0），无法另存！"),
    StringEntry(kTextNoRecord, "所选时间范围内没有记录！"),
    StringEntry(kTextSaveFailed, "保存失败！"),
    StringEntry(kTextOpenFile, "不能保存到当前打开的文件，请另选文件名！"),
    DialogEntry(kDialogSaveRange, 0, "文件另存为…"),
    DialogEntry(kDialogSaveRange, kControlSaveAs, "另存为…"),
    DialogEntry(kDialogSaveRange, app_text::IDCANCEL_BUTTON, "取消"),
    DialogEntry(kDialogSaveRange, kLabelRange, "时间范围:"),
    DialogEntry(kDialogSaveRange, kLabelStart, "开始时间"),
    DialogEntry(kDialogSaveRange, kLabelEnd, "结束时间"),
    DialogEntry(kDialogSaveRange, kLabelPurpose, "把所选时间范围的数据存为指定的文件。"),
};

}  // namespace

// The table is static, so the returned reference stays valid after the call.
const app_text::TextTable& SaveRangeTexts() {
    static constexpr app_text::TextTable table{"saving a time range", kEntries};
    return table;
}

}  // namespace save_range

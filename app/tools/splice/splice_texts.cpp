/*
 * Pairs the text ids and control numbers of file splicing with their Chinese wording and hands
 * them out as one table. The lookup helpers in the header go through app_text and name no table,
 * so this one has to be registered with app_text::RegisterTextTable before a dialog asks for its
 * texts.
 */
#include "splice_texts.h"

#include "text/common_texts.h"

namespace splice {
namespace {

using app_text::DialogEntry;
using app_text::StringEntry;

// A dialog text is keyed by dialog and control number together. The gap limits are keyed by
// kGapItemFirst plus their index in the box, so index 4 is 3004, "1小时". Their order has to match
// the limits GapLimitSeconds gives for the same index, and index 20 would collide with
// kLabelGapLimit at 3020.
constexpr TavericResourceEntry kEntries[] = {
    StringEntry(kTextBase, "基本"),
    StringEntry(kTextSpliced, "已拼接"),
    StringEntry(kTextNoInterval, "该文件的记录间隔无效（不大于0），无法拼接！"),
    StringEntry(kTextOffGrid, "所选文件的记录时刻与当前文件的记录间隔不一致，无法拼接！"),
    StringEntry(kTextRefusedTarget, "不能保存到当前打开的文件或参与拼接的文件，请另选文件名！"),
    StringEntry(kTextCancelled, "拼接已取消，没有保存文件。"),
    StringEntry(kTextReadFailed, "读取参与拼接的文件失败，没有保存文件！"),
    StringEntry(kTextWriteFailed, "写入目标文件失败，没有保存文件！"),
    StringEntry(kTextWorking, "正在拼接文件..."),
    StringEntry(kTextNoConfiguration, "该文件没有可比较的配置，无法拼接！"),
    DialogEntry(kDialogSplice, 0, "文件拼接"),
    DialogEntry(kDialogSplice, kControlSplicePrevious, "拼接前一个"),
    DialogEntry(kDialogSplice, kControlSpliceNext, "拼接后一个"),
    DialogEntry(kDialogSplice, kControlSpliceAll, "拼接全部"),
    DialogEntry(kDialogSplice, kControlSave, "保存文件"),
    DialogEntry(kDialogSplice, kControlFilter, "筛选"),
    DialogEntry(kDialogSplice, app_text::IDCANCEL_BUTTON, "取消"),
    DialogEntry(kDialogSplice, kLabelGapLimit, "最大间隔:"),
    DialogEntry(kDialogSplice, kGapItemFirst + 0, "无限制"),
    DialogEntry(kDialogSplice, kGapItemFirst + 1, "1分钟"),
    DialogEntry(kDialogSplice, kGapItemFirst + 2, "10分钟"),
    DialogEntry(kDialogSplice, kGapItemFirst + 3, "30分钟"),
    DialogEntry(kDialogSplice, kGapItemFirst + 4, "1小时"),
    DialogEntry(kDialogSplice, kGapItemFirst + 5, "2小时"),
    DialogEntry(kDialogSplice, kGapItemFirst + 6, "3小时"),
    DialogEntry(kDialogSplice, kGapItemFirst + 7, "6小时"),
    DialogEntry(kDialogSplice, kGapItemFirst + 8, "8小时"),
    DialogEntry(kDialogSplice, kGapItemFirst + 9, "12小时"),
    DialogEntry(kDialogSplice, kGapItemFirst + 10, "1天"),
    DialogEntry(kDialogSplice, kGapItemFirst + 11, "2天"),
    DialogEntry(kDialogSplice, kGapItemFirst + 12, "5天"),
    DialogEntry(kDialogSplice, kGapItemFirst + 13, "10天"),
};

}  // namespace

const app_text::TextTable& SpliceTexts() {
    // Static, so the returned reference stays valid after the call.
    static constexpr app_text::TextTable table{"file splicing", kEntries};
    return table;
}

}  // namespace splice

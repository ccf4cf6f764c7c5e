/*
 * Holds the built-in texts of the charts, their context menus and their dialogs in one constant
 * table and hands out a reference to it. Strings are keyed by text id, menu captions by command
 * id, and dialog texts by dialog and control id together, since control 0 occurs in more than one
 * dialog.
 */
#include "views/model/view_texts.h"

#include "views/model/view_commands.h"

namespace views {
namespace {

using app_text::DialogEntry;
using app_text::MenuEntry;
using app_text::StringEntry;

// In menu texts "&" marks the access key and the tab parts the caption from the shortcut shown
// beside it; that shortcut is display text only and binds no key. The "System" entry also serves
// as a font name in the circle printout, so changing it changes that font.
constexpr TavericResourceEntry kEntries[] = {
    StringEntry(kTextFontSystem, "System"),
    StringEntry(kTextTime, "时间"),
    StringEntry(kTextPercent, "百分比"),
    StringEntry(kTextValue, "数值"),
    StringEntry(kTextRefresh, "刷新"),
    StringEntry(kTextSequence, "序号"),
    StringEntry(kTextCursorA, "光标A"),
    StringEntry(kTextCursorB, "光标B"),
    StringEntry(kTextDifference, "差"),
    StringEntry(kTextRecordNumber, "数据序号"),
    StringEntry(kTextAbsoluteTime, "绝对时间"),
    StringEntry(kTextChannel, "通道"),
    StringEntry(kTextValueA, "值A"),
    StringEntry(kTextValueB, "值B"),
    StringEntry(kTextValueBA, "值B-值A"),
    StringEntry(kTextAccumulated, "累积量"),
    StringEntry(kTextAuxChannel, "通道 %d"),
    StringEntry(kTextVacuum, "真空度"),
    // The context menus of the pages (menu 345).
    MenuEntry(kCmdSelectAll, "全选(&A)\tCtrl+A"),
    MenuEntry(kCmdCopy, "复制(&C)\tCtrl+C"),
    MenuEntry(kCmdTimeRange, "范围设定(&R)"),
    MenuEntry(kCmdHideChannels, "通道隐藏(&H)"),
    MenuEntry(kCmdFind, "查找(&F)\tCtrl+F"),
    MenuEntry(kCmdFindNext, "查找下一个(&N)\tF3"),
    MenuEntry(kCmdExportSheet, "Excel导出(&E)"),
    MenuEntry(kCmdAddLabel, "添加标签(&L)\tCtrl+L"),
    MenuEntry(kCmdManageLabels, "标签管理(&M)"),
    MenuEntry(kCmdCumulativeList, "查看累积列表(&C)"),
    MenuEntry(kCmdFileInfo, "查看文件信息(&F)"),
    MenuEntry(kCmdDataFilter, "数据筛选(&T)"),
    MenuEntry(kCmdHours1, "1小时(&O)"),
    MenuEntry(kCmdHours4, "4小时(&F)"),
    MenuEntry(kCmdHours8, "8小时(&E)"),
    MenuEntry(kCmdHours12, "12小时(&T)"),
    MenuEntry(kCmdHours24, "24小时(&D)"),
    DialogEntry(kDialogCursorValues, kControlCaption, "光标值显示"),
    DialogEntry(kDialogCumulative, kControlCaption, "累积列表"),
    DialogEntry(kDialogCumulative, kControlClose, "关闭"),
    DialogEntry(kDialogCumulative, kControlCopy, "复制"),
};

}  // namespace

const app_text::TextTable& ViewTexts() {
    // Static, so the returned reference stays valid after the call.
    static constexpr app_text::TextTable table{"views", kEntries};
    return table;
}

}  // namespace views

/*
 * Holds the captions and messages of the view dialogs in one constant table and hands it out by
 * reference. Messages and column titles are keyed by a text id alone, while captions are keyed by
 * a dialog number together with a control number. DialogString and DialogLabel pass just those
 * numbers to app_text and don't name this table. The numbers are thus the whole link between a
 * dialog and its words, and control number 0 stands for the window title.
 */
#include "views/dialogs/dialog_texts.h"

#include "text/common_texts.h"

namespace views::dialogs {
namespace {

using app_text::DialogEntry;
using app_text::StringEntry;
// The same constants OkCancel uses to ask for its captions, so a dialog built with it needs an
// entry for both buttons under its own number. The find dialog has no OK entry, its search button
// being 1111, and the circle page has neither.
constexpr int kOk = app_text::IDOK_BUTTON;
constexpr int kCancel = app_text::IDCANCEL_BUTTON;

// A control number means something only within its dialog: 1037 is "启用" in the display defaults
// but "删除" in the label manager. Dialogs ask with literal numbers, so the compiler can't notice an
// entry renumbered here: CHideDlg asks for 1129 and 1130, and DisplayGrid for 1012 and 3000 to
// 3005. Some entries are choices of a list instead of captions, such as 3002 and 3003 of the label
// manager, which fill its time combo box in that order. In kTextValueOutOfRange, %1 and %2 mark
// where the lower and upper limits go, so a reworded text has to keep both.
constexpr TavericResourceEntry kEntries[] = {
    StringEntry(kTextSelect, "选择"),
    StringEntry(kTextAllChannels, "所有通道"),
    StringEntry(kTextStartAfterEnd, "请确认 [开始时间] < [结束时间] ！"),
    StringEntry(kTextStartOutOfRange, "[开始时间] 超出范围！"),
    StringEntry(kTextEndOutOfRange, "[结束时间] 超出范围！"),
    StringEntry(kTextFilterStep, "请j将间隔设置为 >0 的整数！"),
    StringEntry(kTextLabelName, "标签名称"),
    StringEntry(kTextHint, "提示"),
    StringEntry(kTextLabelDeleteFailed, "标签删除失败，列表显示文件中现有的标签。"),
    StringEntry(kTextLabelRenameFailed, "标签名称保存失败，列表显示文件中现有的标签。"),
    StringEntry(kTextValueOutOfRange, "请输入 %1 到 %2 之间的整数。"),
    StringEntry(kTextAddLabelFailed, "Failed!"),

    // Display defaults.
    DialogEntry(kDialogViewDefaults, 0, "默认显示设置"),
    DialogEntry(kDialogViewDefaults, 3000, "X轴时间栅格"),
    DialogEntry(kDialogViewDefaults, 3001, "记录间隔"),
    DialogEntry(kDialogViewDefaults, 3002, "背景色"),
    DialogEntry(kDialogViewDefaults, 3003, "栅格色"),
    DialogEntry(kDialogViewDefaults, 1012, "显示栅格"),
    DialogEntry(kDialogViewDefaults, 3004, "横向行数"),
    DialogEntry(kDialogViewDefaults, 3005, "纵向列数"),
    DialogEntry(kDialogViewDefaults, 3006, "颜色1:"),
    DialogEntry(kDialogViewDefaults, 3007, "颜色2:"),
    DialogEntry(kDialogViewDefaults, 3008, "颜色3:"),
    DialogEntry(kDialogViewDefaults, 3009, "颜色4:"),
    DialogEntry(kDialogViewDefaults, 3010, "颜色5:"),
    DialogEntry(kDialogViewDefaults, 3011, "颜色6:"),
    DialogEntry(kDialogViewDefaults, 3012, "颜色7:"),
    DialogEntry(kDialogViewDefaults, 3013, "颜色8:"),
    DialogEntry(kDialogViewDefaults, 3014, "主标尺"),
    DialogEntry(kDialogViewDefaults, 3015, "类型"),
    DialogEntry(kDialogViewDefaults, 3016, "量程"),
    DialogEntry(kDialogViewDefaults, 3017, "刻度"),
    DialogEntry(kDialogViewDefaults, 3018, "辅助标尺"),
    DialogEntry(kDialogViewDefaults, 3019, "序号"),
    DialogEntry(kDialogViewDefaults, 1037, "启用"),
    DialogEntry(kDialogViewDefaults, 3020, "通道"),
    DialogEntry(kDialogViewDefaults, 3021, "位置"),
    DialogEntry(kDialogViewDefaults, 3024, "辅助线"),
    DialogEntry(kDialogViewDefaults, 1027, "显示"),
    DialogEntry(kDialogViewDefaults, 3026, "线值"),
    DialogEntry(kDialogViewDefaults, 3027, "线型"),
    DialogEntry(kDialogViewDefaults, 3028, "顏色"),
    DialogEntry(kDialogViewDefaults, 3029, "栅格与棒图"),
    DialogEntry(kDialogViewDefaults, 3030, "真空"),
    DialogEntry(kDialogViewDefaults, 3031, "自动"),
    DialogEntry(kDialogViewDefaults, 3032, "手动"),
    DialogEntry(kDialogViewDefaults, 3033, "左侧"),
    DialogEntry(kDialogViewDefaults, 3034, "右侧"),
    DialogEntry(kDialogViewDefaults, 3035, " ————"),
    DialogEntry(kDialogViewDefaults, 3036, " -----------"),
    DialogEntry(kDialogViewDefaults, 3037, " ............"),
    DialogEntry(kDialogViewDefaults, 3038, " _._._._._"),
    DialogEntry(kDialogViewDefaults, 3039, " _.._.._.._"),
    DialogEntry(kDialogViewDefaults, 3040, "通道颜色"),
    DialogEntry(kDialogViewDefaults, 1022, "恢复缺省值"),
    DialogEntry(kDialogViewDefaults, kOk, "确定"),
    DialogEntry(kDialogViewDefaults, kCancel, "取消"),

    // Data filter.
    DialogEntry(kDialogDataFilter, 0, "数据筛选"),
    DialogEntry(kDialogDataFilter, 3000, "筛选间隔："),
    DialogEntry(kDialogDataFilter, 3001, "记录间隔"),
    DialogEntry(kDialogDataFilter, kOk, "确定"),
    DialogEntry(kDialogDataFilter, kCancel, "取消"),

    // Channel hiding.
    DialogEntry(kDialogHideChannels, 0, "通道隐藏"),
    DialogEntry(kDialogHideChannels, 1129, "全部显示"),
    DialogEntry(kDialogHideChannels, 1130, "全部隐藏"),
    DialogEntry(kDialogHideChannels, kOk, "确定"),
    DialogEntry(kDialogHideChannels, kCancel, "取消"),

    // Time range.
    DialogEntry(kDialogTimeRange, 0, "范围设定"),
    DialogEntry(kDialogTimeRange, 3000, "开始时间:"),
    DialogEntry(kDialogTimeRange, 3001, "结束时间:"),
    DialogEntry(kDialogTimeRange, 3002, "时间范围:"),
    DialogEntry(kDialogTimeRange, 1018, "|<-"),
    DialogEntry(kDialogTimeRange, 1019, "->|"),
    DialogEntry(kDialogTimeRange, kOk, "确定"),
    DialogEntry(kDialogTimeRange, kCancel, "取消"),

    // Find.
    DialogEntry(kDialogFind, 0, "查找"),
    DialogEntry(kDialogFind, 3000, "查找数值:"),
    DialogEntry(kDialogFind, 3001, "通道:"),
    DialogEntry(kDialogFind, 3002, "容差:"),
    DialogEntry(kDialogFind, 3003, "开始位置"),
    DialogEntry(kDialogFind, 3004, "方向"),
    DialogEntry(kDialogFind, 1115, "开始时间"),
    DialogEntry(kDialogFind, 1116, "结束时间"),
    DialogEntry(kDialogFind, 1117, "光标位置"),
    DialogEntry(kDialogFind, 1118, "向下"),
    DialogEntry(kDialogFind, 1119, "向上"),
    DialogEntry(kDialogFind, 1111, "查找下一个"),
    DialogEntry(kDialogFind, kCancel, "取消"),

    // Add label.
    DialogEntry(kDialogAddLabel, 0, "添加标签"),
    DialogEntry(kDialogAddLabel, 3000, "标签名称:"),
    DialogEntry(kDialogAddLabel, 3001, "标签时间:"),
    DialogEntry(kDialogAddLabel, kOk, "确定"),
    DialogEntry(kDialogAddLabel, kCancel, "取消"),

    // Label manager.
    DialogEntry(kDialogLabelManager, 0, "标签管理"),
    DialogEntry(kDialogLabelManager, 3000, "时间显示:"),
    DialogEntry(kDialogLabelManager, 3001, "通道显示:"),
    DialogEntry(kDialogLabelManager, 3002, "年月日时分秒"),
    DialogEntry(kDialogLabelManager, 3003, "时分秒"),
    DialogEntry(kDialogLabelManager, 3004, "位号"),
    DialogEntry(kDialogLabelManager, 3005, "通道号"),
    DialogEntry(kDialogLabelManager, 1037, "删除"),
    DialogEntry(kDialogLabelManager, 1036, "全部删除"),
    DialogEntry(kDialogLabelManager, kOk, "确定"),
    DialogEntry(kDialogLabelManager, kCancel, "取消"),

    // Overall display settings.
    DialogEntry(kDialogViewAllParam, 0, "数显设置"),
    DialogEntry(kDialogViewAllParam, 3000, "横向行数"),
    DialogEntry(kDialogViewAllParam, 3001, "纵向列数"),
    DialogEntry(kDialogViewAllParam, 3002, "数值颜色"),
    DialogEntry(kDialogViewAllParam, 3003, "报警数值颜色"),
    DialogEntry(kDialogViewAllParam, 3004, "数显底色"),
    DialogEntry(kDialogViewAllParam, 3005, "报警数显底色"),
    DialogEntry(kDialogViewAllParam, kOk, "确定"),
    DialogEntry(kDialogViewAllParam, kCancel, "取消"),

    // Circle page.
    DialogEntry(kDialogCircle, 1126, "单通道显示"),
    DialogEntry(kDialogCircle, 1127, "多通道显示"),
    DialogEntry(kDialogCircle, 3000, "量程类型"),
    DialogEntry(kDialogCircle, 3001, "量程范围"),
    DialogEntry(kDialogCircle, 3002, "通道选择"),
    DialogEntry(kDialogCircle, 1205, "全选"),
    DialogEntry(kDialogCircle, 1131, "反选"),
};

}  // namespace

// Every call returns the same object, which lasts until the program ends, so a caller may keep the
// reference. Adding a text takes an entry in kEntries and, for a message, an id in DialogTextId;
// this function needs no change, since the table takes the whole array.
const app_text::TextTable& ViewDialogTexts() {
    // Being constexpr, the table is ready before any code runs, so it can be used while other
    // statics are still being initialised.
    static constexpr app_text::TextTable table{"view_dialogs", kEntries};
    return table;
}

}  // namespace views::dialogs

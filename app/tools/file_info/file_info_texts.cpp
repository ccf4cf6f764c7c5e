/*
 * Supplies the Chinese texts of the dialog and its pages from a table fixed at compile time. Free
 * strings are keyed by their text id, labels by the pair of dialog and control number, and the
 * table is handed out through FileInfoTexts(). ByteCounterText() is the one text that is completed
 * at run time.
 */
#include "tools/file_info/file_info_texts.h"

#include "text/common_texts.h"

namespace file_info {
namespace {

using app_text::DialogEntry;
using app_text::StringEntry;
constexpr int kOk = app_text::IDOK_BUTTON;
constexpr int kCancel = app_text::IDCANCEL_BUTTON;

// Control numbers count only inside their dialog: 3000 is the time grid label on the display page
// and the file name label on the file page. Control 0 carries the dialog's title. Entries 3035 to
// 3039 are the line styles; CScaleControls reads them as 3035 + i and passes i on as the style, so
// they have to stay consecutive and in this order.
constexpr TavericResourceEntry kEntries[] = {
    StringEntry(kTextTabDisplay, "显示"),
    StringEntry(kTextTabFile, "文件"),
    StringEntry(kTextByteCounter, "%d/30 字符"),
    StringEntry(kTextDuplicateScale, "辅助标尺的通道重复选中！请更改标尺通道，保证各标尺通道不同。"),
    StringEntry(kTextTabCircle, "圆图"),

    DialogEntry(kDialogFileInfo, 0, "信息设置"),
    DialogEntry(kDialogFileInfo, 1022, "恢复默认值"),
    DialogEntry(kDialogFileInfo, kOk, "确定"),
    DialogEntry(kDialogFileInfo, kCancel, "取消"),

    DialogEntry(kDialogDisplayPage, 3000, "X轴时间栅格"),
    DialogEntry(kDialogDisplayPage, 3001, "记录间隔"),
    DialogEntry(kDialogDisplayPage, 3002, "背景色"),
    DialogEntry(kDialogDisplayPage, 3003, "栅格色"),
    DialogEntry(kDialogDisplayPage, 1012, "显示栅格"),
    DialogEntry(kDialogDisplayPage, 3004, "横向行数"),
    DialogEntry(kDialogDisplayPage, 3005, "纵向列数"),
    DialogEntry(kDialogDisplayPage, 3006, "通道"),
    DialogEntry(kDialogDisplayPage, 3007, "颜色"),
    DialogEntry(kDialogDisplayPage, 3008, "线宽"),
    DialogEntry(kDialogDisplayPage, 1026, "显示"),
    DialogEntry(kDialogDisplayPage, 3009, "位号"),
    DialogEntry(kDialogDisplayPage, 3010, "单位"),
    DialogEntry(kDialogDisplayPage, 3011, "显示量程"),
    DialogEntry(kDialogDisplayPage, 3012, "信号量程"),
    DialogEntry(kDialogDisplayPage, 3013, "曲线显示"),
    DialogEntry(kDialogDisplayPage, 3014, "棒图显示"),
    DialogEntry(kDialogDisplayPage, 3015, "通道设置"),
    DialogEntry(kDialogDisplayPage, 1018, "上一通道"),
    DialogEntry(kDialogDisplayPage, 1019, "下一通道"),
    DialogEntry(kDialogDisplayPage, 3016, "主标尺"),
    DialogEntry(kDialogDisplayPage, 3017, "类型"),
    DialogEntry(kDialogDisplayPage, 3018, "范围"),
    DialogEntry(kDialogDisplayPage, 3019, "刻度"),
    DialogEntry(kDialogDisplayPage, 3020, "辅助标尺"),
    DialogEntry(kDialogDisplayPage, 3021, "序号"),
    DialogEntry(kDialogDisplayPage, 3022, "通道"),
    DialogEntry(kDialogDisplayPage, 3023, "位置"),
    DialogEntry(kDialogDisplayPage, 3024, "辅助线"),
    DialogEntry(kDialogDisplayPage, 3025, "线值"),
    DialogEntry(kDialogDisplayPage, 3026, "线型"),
    DialogEntry(kDialogDisplayPage, 3027, "顏色"),
    DialogEntry(kDialogDisplayPage, 3028, "百分比"),
    DialogEntry(kDialogDisplayPage, 3029, "数值"),
    DialogEntry(kDialogDisplayPage, 3030, "真空"),
    DialogEntry(kDialogDisplayPage, 3031, "自动"),
    DialogEntry(kDialogDisplayPage, 3032, "手动"),
    DialogEntry(kDialogDisplayPage, 3033, "左侧"),
    DialogEntry(kDialogDisplayPage, 3034, "右侧"),
    DialogEntry(kDialogDisplayPage, 3035, " ————"),
    DialogEntry(kDialogDisplayPage, 3036, " -----------"),
    DialogEntry(kDialogDisplayPage, 3037, " ............"),
    DialogEntry(kDialogDisplayPage, 3038, " _._._._._"),
    DialogEntry(kDialogDisplayPage, 3039, " _.._.._.._"),
    DialogEntry(kDialogDisplayPage, 1027, "显示"),
    DialogEntry(kDialogDisplayPage, 1037, "启用"),

    DialogEntry(kDialogFilePage, 3000, "文件名"),
    DialogEntry(kDialogFilePage, 3001, "设备别名"),
    DialogEntry(kDialogFilePage, 3002, "记录时间"),
    DialogEntry(kDialogFilePage, 3003, "记录间隔"),
    DialogEntry(kDialogFilePage, 3004, "文件标签"),
};

}  // namespace

const app_text::TextTable& FileInfoTexts() {
    // A static object, so the returned reference stays valid after the call and each call gives
    // the same table.
    static constexpr app_text::TextTable table{"file_info", kEntries};
    return table;
}

std::string ByteCounterText(size_t bytes) {
    std::string text = FileInfoString(kTextByteCounter);
    // Only the first %d is replaced, without a printf call, so a text lacking the mark comes back
    // unchanged. With 12 bytes, "%d/30 字符" becomes "12/30 字符".
    const size_t at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(bytes));
    return text;
}

}  // namespace file_info

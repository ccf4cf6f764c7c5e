/*
 * Holds the Chinese wording of the printouts, the print-style pages and the preview bar as one
 * constant table, handed out by PrintTexts. Plain strings are keyed by a text id, dialog texts by
 * a dialog id together with a control id.
 */
#include "views/print/print_texts.h"

namespace views::print {
namespace {

using app_text::DialogEntry;
using app_text::StringEntry;

// Some texts are patterns, and their placeholders must survive any rewording. FormatNumber passes
// a single int to printf, so a text used with it may hold one %d and no other conversion; the
// preview's page text has the numbered places %1 and %2 instead. An & marks the letter after it as
// the shortcut key. Control ids repeat between dialogs with different meanings:
// kControlFirstItemCheck is the device name on the curve page but the print time on the circle
// page. The header item texts must stay in the order of the pages' items, since each check finds
// its text by id.
constexpr TavericResourceEntry kEntries[] = {
    StringEntry(kTextCurveTitle, "历史曲线打印"),
    StringEntry(kTextCircleTitle, "圆图曲线打印"),
    StringEntry(kTextListTitle, "历史数据列表"),
    StringEntry(kTextPrintTime, "打印时间:"),
    StringEntry(kTextPrintChannels, "打印通道:"),
    StringEntry(kTextDeviceName, "设备名称:"),
    StringEntry(kTextStartTime, "开始时间:"),
    StringEntry(kTextEndTime, "结束时间:"),
    StringEntry(kTextRecordInterval, "记录间隔:"),
    StringEntry(kTextSeconds, "%d 秒"),
    StringEntry(kTextDataCount, "数据数量: %d"),
    StringEntry(kTextTimeRange, "时间范围"),
    StringEntry(kTextTooManyChannels, "打印通道数过多，请减少打印通道数，再次重试！（当前圆图最多可打印%d路通道）"),
    DialogEntry(kDialogPrintInfo, kControlCaption, "打印信息"),
    DialogEntry(kDialogPrintStyle, kControlCaption, "打印样式设置"),
    DialogEntry(kDialogPrintPreview, kControlCaption, "打印预览"),
    DialogEntry(kDialogPreviewBar, kControlPreviewPrint, "打印(&P)..."),
    DialogEntry(kDialogPreviewBar, kControlPreviewClose, "关闭(&C)"),
    DialogEntry(kDialogPreviewBar, kControlPreviewFirst, "首页"),
    DialogEntry(kDialogPreviewBar, kControlPreviewPrevious, "上一页(&V)"),
    DialogEntry(kDialogPreviewBar, kControlPreviewPage, "第 %1 / %2 页"),
    DialogEntry(kDialogPreviewBar, kControlPreviewNext, "下一页(&N)"),
    DialogEntry(kDialogPreviewBar, kControlPreviewLast, "末页"),
    DialogEntry(kDialogPreviewBar, kControlPreviewZoomIn, "放大(&I)"),
    DialogEntry(kDialogPreviewBar, kControlPreviewZoomOut, "缩小(&O)"),
    DialogEntry(kDialogPreviewBar, kControlPreviewFitWidth, "适合宽度"),
    DialogEntry(kDialogPreviewBar, kControlPreviewFitPage, "整页"),
    DialogEntry(kDialogPrintStyle, kControlOk, "确定"),
    DialogEntry(kDialogPrintStyle, kControlCancel, "取消"),
    DialogEntry(kDialogPrintStyle, kControlSampleAlias, "示例仪表"),
    DialogEntry(kDialogCurvePrint, kControlTitleCheck, "标题"),
    DialogEntry(kDialogCurvePrint, kControlFirstItemCheck, "设备名称"),
    DialogEntry(kDialogCurvePrint, kControlFirstItemCheck + 1, "开始时间"),
    DialogEntry(kDialogCurvePrint, kControlFirstItemCheck + 2, "结束时间"),
    DialogEntry(kDialogCurvePrint, kControlFirstItemCheck + 3, "记录间隔"),
    DialogEntry(kDialogCurvePrint, kControlFirstItemCheck + 4, "打印时间"),
    DialogEntry(kDialogCurvePrint, kControlChannelLegend, "显示通道位号"),
    DialogEntry(kDialogCurvePrint, kControlLeftMargin, "左边距:"),
    DialogEntry(kDialogCurvePrint, kControlTopMargin, "上边距:"),
    DialogEntry(kDialogCurvePrint, kControlNotesCaption, "备注"),
    DialogEntry(kDialogCirclePrint, kControlTitleCheck, "标题"),
    DialogEntry(kDialogCirclePrint, kControlFirstItemCheck, "打印时间"),
    DialogEntry(kDialogCirclePrint, kControlFirstItemCheck + 1, "设备名称"),
    DialogEntry(kDialogCirclePrint, kControlFirstItemCheck + 2, "打印通道"),
    DialogEntry(kDialogCirclePrint, kControlFirstItemCheck + 3, "记录间隔"),
    DialogEntry(kDialogCirclePrint, kControlFirstItemCheck + 4, "开始时间"),
    DialogEntry(kDialogCirclePrint, kControlCircleEndTime, "结束时间"),
    DialogEntry(kDialogCirclePrint, kControlCircleDataCount, "数据数量"),
    DialogEntry(kDialogCirclePrint, kControlNotesCaption, "备注"),
};

}  // namespace

// The table refers to kEntries without owning a copy of its own to change; both are constants that
// live as long as the program, so callers may keep the reference.
const app_text::TextTable& PrintTexts() {
    static constexpr app_text::TextTable table{"print", kEntries};
    return table;
}

}  // namespace views::print

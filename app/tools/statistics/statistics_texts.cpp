/*
 * Holds the wording of the statistics dialog, its menu command and its messages as constant data.
 * An entry is keyed by a string id, by a menu command, or by the dialog number with a control or
 * label number. StatisticsTexts hands the whole array out under one owner name, and the dialog
 * test registers it before it opens a dialog.
 */
#include "tools/statistics/statistics_texts.h"

namespace statistics {
namespace {

using app_text::DialogEntry;
using app_text::MenuEntry;
using app_text::StringEntry;

constexpr int kDlg = kDialogStatistics;

// The word "统计" stands four times because an entry belongs to one control: 1123, 1129, 1126 and
// 1127 are separate buttons.
constexpr TavericResourceEntry kEntries[] = {
    StringEntry(kTextPeak, "峰值"),
    StringEntry(kTextValley, "谷值"),
    StringEntry(kTextMean, "均值"),
    StringEntry(kTextBelowLower, "超下限时间(秒)"),
    StringEntry(kTextAboveUpper, "超上限时间(秒)"),
    StringEntry(kTextPulseCount, "脉冲个数"),
    StringEntry(kTextListTitle, "统计数据列表"),
    StringEntry(kTextTempHighest, "温度最高值"),
    StringEntry(kTextTempLowest, "温度最低值"),
    StringEntry(kTextTempMean, "温度平均值"),
    StringEntry(kTextNoRecordInterval, "文件的记录间隔无效，无法统计！"),
    StringEntry(kTextStopRun, "停止"),

    MenuEntry(kMenuStatistics, "统计(&S)"),

    DialogEntry(kDlg, 0, "统计"),
    DialogEntry(kDlg, 1, "确定"),
    DialogEntry(kDlg, 2, "取消"),
    DialogEntry(kDlg, kLabelPeakGroup, "峰、谷、均值统计"),
    DialogEntry(kDlg, kLabelMktGroup, "MKT统计"),
    DialogEntry(kDlg, kLabelLimitGroup, "超限统计"),
    DialogEntry(kDlg, kLabelPulseGroup, "脉冲量统计"),
    DialogEntry(kDlg, kLabelStart, "开始时间:"),
    DialogEntry(kDlg, kLabelEnd, "结束时间:"),
    DialogEntry(kDlg, kLabelChannel, "通道:"),
    DialogEntry(kDlg, 1123, "统计"),
    DialogEntry(kDlg, 1129, "统计"),
    DialogEntry(kDlg, 1126, "统计"),
    DialogEntry(kDlg, 1127, "统计"),
    DialogEntry(kDlg, 1125, "上限"),
    DialogEntry(kDlg, 1124, "下限"),
    DialogEntry(kDlg, kLabelPulseHigh, "脉冲高电平"),
    DialogEntry(kDlg, kLabelPulseLow, "脉冲低电平"),
    DialogEntry(kDlg, 1128, "复制"),
    DialogEntry(kDlg, 1082, "打印"),
};

}  // namespace

const app_text::TextTable& StatisticsTexts() {
    // Static, so the returned reference stays valid after the call.
    static constexpr app_text::TextTable table{"statistics", kEntries};
    return table;
}

}  // namespace statistics

/*
 * Holds the Simplified Chinese texts of the accumulation report in one constant table and hands it
 * out by reference. Strings are keyed by id, form texts by dialog and control number, with the
 * numbers taken from the header.
 */
#include "tools/accumulation/accumulation_texts.h"

namespace accumulation {
namespace {

using app_text::DialogEntry;
using app_text::StringEntry;

// A kind and number may occur only once among the registered tables, since a single shared text
// gets the whole table refused. Dialog texts have keys of their own, so label 3001 does not clash
// with a string 3001.
constexpr TavericResourceEntry kEntries[] = {
    StringEntry(kTextHour, "%d点"),
    StringEntry(kTextHourPair, "%d点-%d点"),
    StringEntry(kTextDateColumn, "日期"),
    StringEntry(kTextChannel, "通道%d"),
    StringEntry(kTextTotal, "合计"),
    StringEntry(kTextTooManyMonths, "日报+月报最多统计 %d 个月，请缩小时间范围！"),
    StringEntry(kTextExportFailed, "Excel导出失败！"),
    StringEntry(kTextSaveFilter, "Microsoft Excel Sheet(*.xlsx)"),
    StringEntry(kTextExporting, "正在导出Excel..."),
    StringEntry(kTextUntitled, "未命名"),

    DialogEntry(kDialogReport, kLabelAlias, "设备别名:"),
    DialogEntry(kDialogReport, kLabelSettlement, "结算时间:"),
    DialogEntry(kDialogReport, kLabelType, "报表类型"),
    DialogEntry(kDialogReport, kLabelRange, "时间范围:"),
    DialogEntry(kDialogReport, kLabelStart, "开始时间:"),
    DialogEntry(kDialogReport, kLabelEnd, "结束时间:"),
    DialogEntry(kDialogReport, kButtonFirst, "<<<"),
    DialogEntry(kDialogReport, kButtonLast, ">>>"),
    DialogEntry(kDialogReport, kButtonStatistics, "统计"),
    DialogEntry(kDialogReport, kCheckActive, "有功电量"),
    DialogEntry(kDialogReport, kCheckReactive, "无功电量"),
    DialogEntry(kDialogReport, kCheckApparent, "视在电量"),
    DialogEntry(kDialogReport, kCheckNone, "无"),
};

}  // namespace

const app_text::TextTable& AccumulationTexts() {
    static constexpr app_text::TextTable table{"accumulation report", kEntries};
    return table;
}

}  // namespace accumulation

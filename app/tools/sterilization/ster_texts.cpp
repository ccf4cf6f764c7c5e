/*
 * Holds the report's and its dialog's texts in one constant table, which SterTexts hands out for
 * registration. SterString and SterLabel look texts up through app_text, so the table has to be
 * registered before they are used.
 */
#include "tools/sterilization/ster_texts.h"

namespace sterilization {
namespace {

using app_text::DialogEntry;
using app_text::MenuEntry;
using app_text::StringEntry;

// Dialog entries pair the dialog's number with a control's; control 0 carries the window title.
// The kLabel numbers name captions that have no control constant of their own.
constexpr TavericResourceEntry kEntries[] = {
    StringEntry(kTextReportTitle, "灭菌数据曲线"),
    StringEntry(kTextTemperature, "温度"),
    StringEntry(kTextNoInterval, "该文件的记录间隔无效（不大于0），无法进行灭菌运算！"),
    StringEntry(kTextNoCoefficient, "温度系数(Z)不能为 0！"),
    StringEntry(kTextEmptyFRange, "F 显示量程的上限不能等于下限！"),
    StringEntry(kTextEmptyChannelRange, "所选温度通道的量程上限等于下限，无法绘制曲线！"),
    StringEntry(kTextNoChannel, "没有可选的温度通道！"),
    StringEntry(kTextNotANumber, "请输入一个数字。"),
    MenuEntry(kCmdSterilization, "灭菌运算(&H)"),
    DialogEntry(kDialogSter, 0, "灭菌参数设置"),
    DialogEntry(kDialogSter, kControlPrint, "打印"),
    DialogEntry(kDialogSter, kControlCancel, "取消"),
    DialogEntry(kDialogSter, kControlFirstTime, "|<-"),
    DialogEntry(kDialogSter, kControlLastTime, "->|"),
    DialogEntry(kDialogSter, kLabelRange, "时间范围:"),
    DialogEntry(kDialogSter, kLabelStart, "开始时间"),
    DialogEntry(kDialogSter, kLabelEnd, "结束时间"),
    DialogEntry(kDialogSter, kLabelChannel, "温度通道:"),
    DialogEntry(kDialogSter, kLabelTd, "参比温度(Td):"),
    DialogEntry(kDialogSter, kLabelZ, "温度系数(Z):"),
    DialogEntry(kDialogSter, kLabelTtrip, "温度阀值(T trip):"),
    DialogEntry(kDialogSter, kLabelFRange, "F 显示量程(min):"),
};

}  // namespace

// The table is static, so the reference stays valid for the whole run.
const app_text::TextTable& SterTexts() {
    static constexpr app_text::TextTable table{"sterilization report", kEntries};
    return table;
}

}  // namespace sterilization
